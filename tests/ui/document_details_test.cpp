// Tests of the document's own details: "Сведения о документе…" shows what the summary takes for
// an entry left empty, keeps its entries in the document's file, and titles the summary by them.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/common/tool_output.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/windows/buildings_model.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// The details of a district: its name, address, designation and stage.
Dialogs::Details District() {
    Dialogs::Details details;
    details[IndexOf(Detail::Name)] = QStringLiteral("Квартал «Садовый»");
    details[IndexOf(Detail::Address)] = QStringLiteral("г. Тверь, мкр. Южный");
    details[IndexOf(Detail::Designation)] = QStringLiteral("ТС-01");
    details[IndexOf(Detail::Stage)] = QStringLiteral("П");
    return details;
}

void TriggerInBuildingsWindow(Program& program) {
    auto* action =
        program.main.Buildings()->findChild<QAction*>(QStringLiteral("ActionDocumentDetails"));
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QStringLiteral("Сведения о документе…"));
    action->trigger();
}

}  // namespace

class DocumentDetailsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

  private slots:
    void init() { QSettings().remove(QStringLiteral("documents")); }

    // Until the document has details of its own, the dialog shows the summary's defaults: the
    // document's name as the object, the first building's entries; cancelled, nothing changes.
    void dialogShowsTheSummarysDefaults() {
        Program program;
        OpenThree(program.main.Files(), folder_);
        QAbstractItemModel& model = program.main.Buildings()->Model();
        QVERIFY(model.setData(model.index(0, BuildingsModel::Customer),
                              QStringLiteral("МУП «Теплосеть»")));
        QUndoStack& history = program.main.Document().History();
        history.setClean();
        TriggerInBuildingsWindow(program);
        QCOMPARE(program.dialogs.shownDocumentDetails, Dialogs::Details{});
        Dialogs::Details defaults;
        defaults[IndexOf(Detail::Name)] = QStringLiteral("три");
        defaults[IndexOf(Detail::Customer)] = QStringLiteral("МУП «Теплосеть»");
        QCOMPARE(program.dialogs.shownDocumentDefaults, defaults);
        QVERIFY(!program.main.isWindowModified());
        QCOMPARE(history.count(), 1);  // the customer's change alone
    }

    // The details go into the document's file and come back with it; the summary is titled by
    // them and still proposes the document's own file name.
    void detailsAreKeptInTheFileAndTitleTheSummary() {
        const QString path = Path("три.csv");
        {
            Program program;
            OpenThree(program.main.Files(), folder_);
            program.dialogs.documentDetails = District();
            TriggerInBuildingsWindow(program);
            QVERIFY(program.main.isWindowModified());
            program.Trigger("MenuSave");
            QVERIFY(program.dialogs.errors.isEmpty());
        }
        const QByteArray saved = Bytes(path);
        QVERIFY(saved.contains(";document_name;document_address;document_customer;"));
        QVERIFY(
            saved.contains(";Квартал «Садовый»;г. Тверь, мкр. Южный;;;;ТС-01;П;;;\r\n"
                           "Контора;"));

        Program reopened;
        QVERIFY(reopened.main.Files().OpenFile(path));
        QVERIFY(!reopened.main.isWindowModified());
        TriggerInBuildingsWindow(reopened);
        QCOMPARE(reopened.dialogs.shownDocumentDetails, District());
        reopened.dialogs.reportFile = Dialogs::ReportFile{Path("сводка.pdf"), ReportType::Pdf};
        QVERIFY(reopened.main.Files().SaveSummaryReport());
        QCOMPARE(reopened.dialogs.reportNames.last(), QStringLiteral("три — сводный отчет.pdf"));
        const QString summary =
            Run(QStringLiteral("pdftotext"), {Path("сводка.pdf"), QStringLiteral("-")});
        const QString firstPage = summary.section(QChar(0x0c), 0, 0);
        for (const QString& entry :
             {QStringLiteral("Квартал «Садовый»"), QStringLiteral("г. Тверь, мкр. Южный"),
              QStringLiteral("ТС-01")}) {
            QVERIFY2(firstPage.contains(entry), qPrintable(entry));
        }
    }

    // A document saved without details of its own is written exactly as before they existed.
    void documentWithoutThemSavesAsBefore() {
        const QString path = Path("три.csv");
        Program program;
        OpenThree(program.main.Files(), folder_);
        const QByteArray before =
            QByteArray::fromStdString(BuildingsFile(program.main.Document().Buildings()));
        program.dialogs.documentDetails = District();
        program.Trigger("MenuDocumentDetails");
        program.Trigger("MenuUndo");
        program.Trigger("MenuSave");
        QCOMPARE(Bytes(path), before);
    }
};

QTEST_MAIN(DocumentDetailsTest)
#include "document_details_test.moc"
