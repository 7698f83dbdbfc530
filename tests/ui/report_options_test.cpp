// Tests of the small dialogs: the report options start from the places given and restore the
// defaults, and are remembered for the next report and the next start; the building's and the
// document's details edit every entry, the stage as a list.
#include "ui/widgets/report_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/common/tool_output.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_files.h"
#include "ui/widgets/building_details_dialog.h"
#include "ui/widgets/desktop_dialogs.h"

using namespace heatload;

namespace {

// Every option away from its default.
ReportOptions Chosen() {
    // Each field below differs from its ReportOptions{} value, so a comparison with Chosen() can
    // tell remembered options from defaults in every field at once.
    ReportOptions options;
    options.precision = {5, 4, 0, 2, 3, 15};
    options.substitution = Substitution::Exact;
    options.frame = true;
    return options;
}

}  // namespace

// All test functions run in one process and share the same QSettings, so anything one test
// remembers under "report" would be read by the next unless init clears it.
class ReportOptionsTest : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls init before every test function and every data row. Removing the whole "report"
    // group makes each one start with nothing remembered, which the first check of the round-trip
    // test relies on.
    void init() { QSettings().remove(QStringLiteral("report")); }

    // What the settings give back: what was remembered, else the default of each option that is
    // missing or holds what the dialog could not have given.
    void rememberedOptionsComeBackOddOnesAsTheDefaults_data() {
        QTest::addColumn<QString>("key");
        // The raw string stored in the settings, exactly as a hand-edited or damaged settings file
        // could hold it.
        QTest::addColumn<QString>("text");
        // Whether the loader must accept the text. When it is false, the option must come back as
        // its default.
        QTest::addColumn<bool>("taken");
        QTest::newRow("places") << "places/gcal"
                                << "15" << true;
        QTest::newRow("places with blanks") << "places/gcal"
                                            << " 0 " << true;
        // 16 is one past the largest count the dialog offers (its spin box maximum is 15), so it
        // is not taken.
        QTest::newRow("places beyond") << "places/gcal"
                                       << "16" << false;
        QTest::newRow("places negative") << "places/gcal"
                                         << "-1" << false;
        QTest::newRow("places no number") << "places/gcal"
                                          << "abc" << false;
        // A decimal with a comma is not a whole number of places, so the default applies.
        QTest::newRow("places fraction") << "places/gcal"
                                         << "2,5" << false;
        QTest::newRow("substitution") << "substitution"
                                      << "exact" << true;
        QTest::newRow("substitution unknown") << "substitution"
                                              << "точные" << false;
        QTest::newRow("frame") << "frame"
                               << "true" << true;
        // Only the exact text the code stores counts. "yes" is rejected even though it reads as
        // true.
        QTest::newRow("frame not yes or no") << "frame"
                                             << "yes" << false;
    }
    void rememberedOptionsComeBackOddOnesAsTheDefaults() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        // init has cleared the group, so nothing is remembered yet and the result must equal plain
        // defaults.
        QVERIFY(RememberedReportOptions() == ReportOptions{});
        RememberReportOptions(Chosen());
        // A full round trip: every field of Chosen() is stored and read back unchanged.
        QVERIFY(RememberedReportOptions() == Chosen());
        // Clearing the group again leaves exactly one raw key (written on the next line), so every
        // other option must fall back to its default.
        QSettings().remove(QStringLiteral("report"));
        QSettings().setValue(QStringLiteral("report/") + key, text);
        ReportOptions expected;
        // Only an accepted row changes the expectation, and only in its one field. For example, "
        // 0 " is trimmed to "0", so gcal is expected to be 0.
        if (taken && key.startsWith(QStringLiteral("places")))
            expected.precision.gcal = text.trimmed().toInt();
        // "exact" is the only substitution text that any row accepts, and it maps to
        // Substitution::Exact.
        if (taken && key == QStringLiteral("substitution"))
            expected.substitution = Substitution::Exact;
        if (taken && key == QStringLiteral("frame")) expected.frame = true;
        QVERIFY(RememberedReportOptions() == expected);
    }

    // The options chosen for one report are where the next starts, after a new start too, the
    // summary's included; printing, which asks for none, takes them (those chosen from the menu
    // alone too), the frame with them.
    void chosenOptionsStartTheNextReport() {
        // The folder is created outside the inner block so it outlives the first Program and still
        // holds the reports when the second one starts.
        QTemporaryDir folder;
        {
            // This Program is destroyed at the end of the block. The restart below can then only
            // see the choice through what was stored in the settings.
            Program program;
            program.dialogs.reportFile =
                Dialogs::ReportFile{folder.filePath(QStringLiteral("р.pdf")), ReportType::Pdf};
            // The fake options dialog will answer with Chosen(), and the report file above gives
            // the save a target.
            program.dialogs.reportOptions = Chosen();
            program.Trigger("MenuSaveReport");
            QVERIFY(program.dialogs.errors.isEmpty());
            QCOMPARE(program.dialogs.askedOptions.size(), 1);
            // It was asked exactly once, starting from defaults, because init left nothing
            // remembered.
            QVERIFY(program.dialogs.askedOptions.first() == ReportOptions{});
            program.dialogs.reportOptions.reset();  // cancelled: the choice stays
            program.Trigger("MenuSaveReport");
            // The second asking starts from Chosen(), so the first accepted answer was kept, and
            // the cancel in between did not overwrite it.
            QVERIFY(program.dialogs.askedOptions.last() == Chosen());
        }
        // A fresh Program with the same settings. The choice can only come from what the first one
        // stored.
        Program restarted;
        restarted.dialogs.reportFile =
            Dialogs::ReportFile{folder.filePath(QStringLiteral("с.pdf")), ReportType::Pdf};
        restarted.dialogs.reportOptions.reset();
        // With its options dialog cancelled, the summary save is expected to return false.
        QVERIFY(!restarted.main.Files().SaveSummaryReport());
        // The summary's dialog also started from the remembered choice.
        QVERIFY(restarted.dialogs.askedOptions.last() == Chosen());
        restarted.dialogs.reportOptions = ReportOptions{};
        restarted.dialogs.reportOptions->frame = true;  // "Параметры отчета…" alone
        // Choosing options from the menu alone, without saving a report, must still store the
        // answer.
        restarted.Trigger("MenuReportOptions");
        // The menu's dialog opened on the options remembered before the restart.
        QVERIFY(restarted.dialogs.askedOptions.last() == Chosen());
        // The stored options are now the menu's answer (defaults plus the frame), not Chosen().
        QVERIFY(RememberedReportOptions() == *restarted.dialogs.reportOptions);
        restarted.dialogs.printTo = folder.filePath(QStringLiteral("печать.pdf"));
        restarted.Trigger("MenuPrint");
        QVERIFY(restarted.dialogs.errors.isEmpty());
        // The "-" argument makes pdftotext write the text to standard output instead of a file.
        const QString printed =
            Run(QStringLiteral("pdftotext"), {restarted.dialogs.printTo, QStringLiteral("-")});
        // The frame's title block.
        QVERIFY2(printed.contains(QStringLiteral("Разраб.")), qPrintable(printed.left(400)));
    }

    void optionsDialogChoosesThePlacesAndTheSubstitution() {
        ReportOptions start;
        start.precision.megawatts = 4;
        start.substitution = Substitution::Exact;
        start.frame = true;
        // The dialog opens on start, so each control must show start's values before anything is
        // edited.
        ReportOptionsDialog dialog(start);
        auto* megawatts = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxMegawatts"));
        auto* gas = dialog.findChild<QSpinBox*>(QStringLiteral("SpinBoxGasPerYear"));
        auto* substitution = dialog.findChild<QComboBox*>(QStringLiteral("ComboBoxSubstitution"));
        // All three are checked for null before use; a renamed object would otherwise crash the
        // test instead of failing it.
        QVERIFY(megawatts != nullptr && gas != nullptr && substitution != nullptr);
        QCOMPARE(megawatts->value(), 4);
        QCOMPARE(substitution->currentText(), QStringLiteral("точные значения"));
        auto* frame = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBoxFrame"));
        QVERIFY(frame != nullptr && frame->isChecked());
        QCOMPARE(frame->text(),
                 QStringLiteral("Оформление по ГОСТ Р 21.101 (рамка и основная надпись)"));
        frame->setChecked(false);
        gas->setValue(2);
        substitution->setCurrentIndex(0);
        // Built from start, so megawatts stays 4 and only the three edited fields differ.
        ReportOptions chosen = start;
        chosen.precision.gasPerYear = 2;
        chosen.substitution = Substitution::Rounded;
        chosen.frame = false;
        QVERIFY(dialog.Options() == chosen);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("ReportOptionsDefaults")),
                          Qt::LeftButton);
        // The defaults button resets every option, the frame included, and not just the place
        // counts.
        QVERIFY(dialog.Options() == ReportOptions{});
        // 15 is the same bound that rejects "16" in the settings rows.
        QCOMPARE(megawatts->maximum(), 15);
    }

    // The name the save dialog proposes: characters a file name cannot hold replaced, no dot or
    // space at its end, the fallback for a building without a name.
    void reportFileNameIsOneAFileCanHold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << "Жилой дом №1"
                               << "Жилой дом №1 — расчет.pdf";
        QTest::newRow("forbidden characters") << "Дом 5/2: корпус \"А\" <*?|\\>"
                                              << "Дом 5_2_ корпус _А_ ______ — расчет.pdf";
        // Outer blanks are trimmed, the tab becomes "_" and the trailing dots are dropped, which
        // leaves "Баня_№3" before the suffix.
        QTest::newRow("control character and trailing dots") << " Баня\t№3... "
                                                             << "Баня_№3 — расчет.pdf";
        // A name of blanks only gives the fallback word alone, without " — " and the suffix.
        QTest::newRow("no name") << "  "
                                 << "Отчет.pdf";
    }
    void reportFileNameIsOneAFileCanHold() {
        QFETCH(QString, name);
        QFETCH(QString, proposed);
        // The arguments are the building's name, the word put after " — " and the fallback for an
        // empty name.
        QCOMPARE(ReportFileName(name, QStringLiteral("расчет"), QStringLiteral("Отчет")), proposed);
    }

    // A file's stage other than П or Р is kept beside the choices, and every entry comes back.
    void detailsDialogEditsEveryEntryTheStageAsAList_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("choices");
        // An empty stage still counts as one of the list's entries, as the first item.
        QTest::newRow("no stage yet") << "" << QStringList{"", "П", "Р"};
        QTest::newRow("working documentation") << "Р" << QStringList{"", "П", "Р"};
        // A stage outside the standard entries is added after them, so opening the file and
        // accepting the dialog keeps it.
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
        // The stage is selected even when it is the empty entry or a file's own text.
        QCOMPARE(list->currentText(), stage);
        auto* checker = dialog.findChild<QLineEdit*>(QStringLiteral("DetailChecker"));
        QVERIFY(checker != nullptr);
        QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("DetailNormController")) != nullptr);
        checker->setText(QStringLiteral("Петров П. П."));
        // Index 1 is "П" in every row's list.
        list->setCurrentIndex(1);
        DetailTexts expected = details;
        expected[IndexOf(Detail::Checker)] = QStringLiteral("Петров П. П.");
        expected[IndexOf(Detail::Stage)] = QStringLiteral("П");
        // Details returns every entry: the two that were edited and all the ones left alone.
        QCOMPARE(dialog.Details(), expected);
    }

    // The document's details: the same entries, the object named as such, each empty one
    // showing the summary's own in grey; the stage a list as for a building.
    void documentDetailsDialogShowsTheSummarysDefaults() {
        DetailTexts details, defaults;
        details[IndexOf(Detail::Designation)] = QStringLiteral("ТС-01");
        defaults[IndexOf(Detail::Name)] = QStringLiteral("квартал");
        defaults[IndexOf(Detail::Customer)] = QStringLiteral("МУП «Теплосеть»");
        defaults[IndexOf(Detail::Stage)] = QStringLiteral("Р");
        // The second argument turns the same class into the document's dialog. That changes its
        // object name, its title and the "DocumentDetail" prefix of its fields.
        BuildingDetailsDialog dialog(details, defaults);
        QCOMPARE(dialog.objectName(), QStringLiteral("DocumentDetailsDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Сведения о документе"));
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("DocumentDetailsNote")) != nullptr);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("DocumentDetailName"));
        auto* customer = dialog.findChild<QLineEdit*>(QStringLiteral("DocumentDetailCustomer"));
        QVERIFY(name != nullptr && customer != nullptr);
        auto* stage = dialog.findChild<QComboBox*>(QStringLiteral("DocumentDetailStage"));
        QVERIFY(stage != nullptr);
        // With no stage of its own, the tooltip names the summary's default stage.
        QCOMPARE(stage->toolTip(), QStringLiteral("Не выбрано — в сводном отчете «Р»"));
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("DocumentDetailsOk")) != nullptr);
        QCOMPARE(name->accessibleName(), QStringLiteral("Наименование объекта"));
        // An empty entry holds no text; the default appears only as a placeholder.
        QCOMPARE(name->text(), QString());
        QCOMPARE(name->placeholderText(), QStringLiteral("квартал"));
        QCOMPARE(customer->placeholderText(), QStringLiteral("МУП «Теплосеть»"));
        name->setText(QStringLiteral("Квартал «Садовый»"));
        DetailTexts expected = details;
        expected[IndexOf(Detail::Name)] = QStringLiteral("Квартал «Садовый»");
        // Only typed text comes back. The defaults are not copied into Details, which is why
        // expected is built from details and not from defaults.
        QCOMPARE(dialog.Details(), expected);
    }
};

// QTEST_MAIN provides main, and the moc include is needed because a Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(ReportOptionsTest)
#include "report_options_test.moc"
