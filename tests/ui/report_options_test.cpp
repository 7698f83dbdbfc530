// Tests of the small dialogs: the report options start from the places given and restore the
// defaults; the building's details edit every entry, the stage as a list.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "ui/building_details_dialog.h"
#include "ui/report_options.h"

using namespace heatload;

class ReportOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsDialogChoosesThePlacesAndTheSubstitution() {
        ReportOptions start;
        start.precision.megawatts = 4;
        start.substitution = Substitution::Exact;
        ReportOptionsDialog dialog(start);
        auto* megawatts = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxMegawatts"));
        auto* gas = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxGasPerYear"));
        auto* substitution = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxSubstitution"));
        QVERIFY(megawatts != nullptr && gas != nullptr && substitution != nullptr);
        QCOMPARE(megawatts->value(), 4);
        QCOMPARE(substitution->currentText(), QStringLiteral("точные значения"));
        gas->setValue(2);
        substitution->setCurrentIndex(0);
        ReportOptions chosen = start;
        chosen.precision.gasPerYear = 2;
        chosen.substitution = Substitution::Rounded;
        QVERIFY(dialog.Options() == chosen);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ReportOptionsDefaults")), Qt::LeftButton);
        QVERIFY(dialog.Options() == ReportOptions{});
        QCOMPARE(megawatts->maximum(), 15);
    }

    // A file's stage other than П or Р is kept beside the choices, and every entry comes back.
    void detailsDialogEditsEveryEntryTheStageAsAList_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("no stage yet") << "" << QStringList{"", "П", "Р"};
        QTest::newRow("working documentation") << "Р" << QStringList{"", "П", "Р"};
        QTest::newRow("a file's own text") << "РП" << QStringList{"", "П", "Р", "РП"};
    }
    void detailsDialogEditsEveryEntryTheStageAsAList() {
        QFETCH(QString, stage);
        QFETCH(QStringList, choices);
        DetailTexts details;
        details[IndexOf(Detail::Stage)] = stage;
        details[IndexOf(Detail::NormController)] = QStringLiteral("Сидоров С. С.");
        BuildingDetailsDialog dialog(details);
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("DetailStage"));
        QVERIFY(list != nullptr);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
        QCOMPARE(shown, choices);
        QCOMPARE(list->currentText(), stage);
        auto* checker = dialog.findChild<QLineEdit*>(QStringLiteral("DetailChecker"));
        QVERIFY(checker != nullptr);
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("DetailNormController")) != nullptr);
        checker->setText(QStringLiteral("Петров П. П."));
        list->setCurrentIndex(1);
        DetailTexts expected = details;
        expected[IndexOf(Detail::Checker)] = QStringLiteral("Петров П. П.");
        expected[IndexOf(Detail::Stage)] = QStringLiteral("П");
        QCOMPARE(dialog.Details(), expected);
    }
};

QTEST_MAIN(ReportOptionsTest)
#include "report_options_test.moc"
