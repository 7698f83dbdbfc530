// Tests of the small dialogs: the report options start from the places given and restore the
// defaults; the building's details edit every entry, the stage as a list.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "ui/building_details_dialog.h"
#include "ui/desktop_dialogs.h"
#include "ui/report_options.h"

using namespace heatload;

class ReportOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsDialogChoosesThePlacesAndTheSubstitution() {
        ReportOptions start;
        start.precision.megawatts = 4;
        start.substitution = Substitution::Exact;
        start.frame = true;
        ReportOptionsDialog dialog(start);
        auto* megawatts = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxMegawatts"));
        auto* gas = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxGasPerYear"));
        auto* substitution = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxSubstitution"));
        QVERIFY(megawatts != nullptr && gas != nullptr && substitution != nullptr);
        QCOMPARE(megawatts->value(), 4);
        QCOMPARE(substitution->currentText(), QStringLiteral("точные значения"));
        auto* frame = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBoxFrame"));
        QVERIFY(frame != nullptr && frame->isChecked());
        QCOMPARE(frame->text(), QStringLiteral("Оформление по ГОСТ Р 21.101 (рамка и основная надпись)"));
        frame->setChecked(false);
        gas->setValue(2);
        substitution->setCurrentIndex(0);
        ReportOptions chosen = start;
        chosen.precision.gasPerYear = 2;
        chosen.substitution = Substitution::Rounded;
        chosen.frame = false;
        QVERIFY(dialog.Options() == chosen);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ReportOptionsDefaults")), Qt::LeftButton);
        QVERIFY(dialog.Options() == ReportOptions{});
        QCOMPARE(megawatts->maximum(), 15);
    }

    // The name the save dialog proposes: characters a file name cannot hold replaced, no dot or
    // space at its end, the fallback for a building without a name.
    void reportFileNameIsOneAFileCanHold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << "Жилой дом №1" << "Жилой дом №1 — расчет.pdf";
        QTest::newRow("forbidden characters") << "Дом 5/2: корпус \"А\" <*?|\\>" << "Дом 5_2_ корпус _А_ ______ — расчет.pdf";
        QTest::newRow("control character and trailing dots") << " Баня\t№3... " << "Баня_№3 — расчет.pdf";
        QTest::newRow("no name") << "  " << "Отчет.pdf";
    }
    void reportFileNameIsOneAFileCanHold() {
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        QCOMPARE(ReportFileName(name, QStringLiteral("расчет"), QStringLiteral("Отчет")), proposed);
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
