// The figures the fields hold reach the screen: each field of the main window, painted as the
// platform and its fonts paint it, differs from the same field painted empty, and the window,
// laid out as the platform's style lays it out, has room for all of them. The program's other
// tests read the fields' texts, which are right even where the platform's font engine draws no
// glyph of them.
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QtTest>

#include "report/shipped_fonts.h"
#include "tests/ui/program.h"

using namespace heatload;

namespace {

QImage Painted(QLineEdit& field) { return field.grab().toImage(); }

// The field painted without its text, which is put back unchanged and without the field's
// rules seeing the change.
QImage PaintedEmpty(QLineEdit& field) {
    const QSignalBlocker quiet(field);
    const QString text = field.text();
    field.setText(QString());
    QImage empty = Painted(field);
    field.setText(text);
    return empty;
}

}  // namespace

class DrawnFieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyFieldShowsItsText() {
        // Painted without being shown: a test under Wine has no display to show it on, and
        // the fields are drawn by the same style and font engine either way.
        Program program;
        program.main.ensurePolished();
        int checked = 0;
        for (QLineEdit* field : program.main.findChildren<QLineEdit*>()) {
            if (field->text().isEmpty()) continue;
            const QString what =
                field->objectName() + QStringLiteral(" \"") + field->text() + QStringLiteral("\"");
            QVERIFY2(Painted(*field) != PaintedEmpty(*field),
                     qPrintable(what + QStringLiteral(" is drawn empty")));
            ++checked;
        }
        QVERIFY2(checked > 0, "the main window shows no field with a text");
    }

    // On a screen with room for it, the window gives its content all the room it takes, with
    // the menu and status bars as the platform's style lays them out, so that it shows no
    // scroll bars.
    void contentHasAllItsRoom() {
        Program program;
        const auto* area = program.main.findChild<QScrollArea*>();
        QVERIFY(area != nullptr && area->widget() != nullptr);
        // The window laid out at its size, the menu bar included, as showing it would lay it out.
        program.main.layout()->invalidate();
        program.main.layout()->activate();
        // The content's frameless scroll area, which scrolls only what it has no room for.
        QVERIFY2(area->height() >= area->widget()->height(),
                 qPrintable(QStringLiteral("the content %1 px high in a view %2 px high")
                                .arg(area->widget()->height())
                                .arg(area->height())));
        QVERIFY(area->width() >= area->widget()->width());
    }
};

// The program's own start: the font engine chosen before the application object exists.
int main(int argc, char** argv) {
    ChooseFontEngine(argc, argv);
    QApplication application(argc, argv);
    DrawnFieldsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "drawn_fields_test.moc"
