// Tests of the report options dialog: it starts from the places given and restores the defaults.
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "ui/report_options.h"

using namespace heatload;

class ReportOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void optionsDialogChoosesThePlaces() {
        ReportPrecision start;
        start.megawatts = 4;
        ReportOptionsDialog dialog(start);
        auto* megawatts = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxMegawatts"));
        auto* gas = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxGasPerYear"));
        QVERIFY(megawatts != nullptr && gas != nullptr);
        QCOMPARE(megawatts->value(), 4);
        gas->setValue(2);
        ReportPrecision chosen = start;
        chosen.gasPerYear = 2;
        QVERIFY(dialog.Precision() == chosen);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ReportOptionsDefaults")), Qt::LeftButton);
        QVERIFY(dialog.Precision() == ReportPrecision{});
        QCOMPARE(megawatts->maximum(), 15);
    }
};

QTEST_MAIN(ReportOptionsTest)
#include "report_options_test.moc"
