// Tests of "Задать для выбранных…": the value starts from the one the selected buildings share,
// empty where they differ, and the descriptive entries are set the same way.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "engine/quantities.h"
#include "report/utf8.h"
#include "tests/ui/documents.h"
#include "tests/ui/program.h"
#include "ui/document/document_session.h"
#include "ui/widgets/field_value_dialog.h"
#include "ui/windows/buildings_window.h"

using namespace heatload;

namespace {

// Buildings whose cell of one field or entry holds the given texts, every other cell empty.
std::vector<Building> WithCells(const FieldValue& target, const QStringList& texts) {
    // One default-made Building is made for each text, so the vector's size follows the list, and
    // an empty list gives no buildings.
    std::vector<Building> buildings(static_cast<std::size_t>(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::string text = ToUtf8(texts[i]);
        // A target with a detail writes only that descriptive entry and ignores its field here.
        // That is why kCustomer and kStage can carry the same field as kOutdoor.
        if (target.detail) {
            buildings[i].SetDetailText(*target.detail, text);
        } else {
            buildings[i].SetInputText(target.field, text);
        }
    }
    return buildings;
}

// Yields 0 to n-1 in order, so the dialog sees every building as selected. For example, three
// buildings give {0, 1, 2}.
std::vector<int> AllOf(const std::vector<Building>& buildings) {
    std::vector<int> indexes(buildings.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
    return indexes;
}

// What the value's control shows: a line's text or a list's current entry.
QString Shown(FieldValueDialog& dialog) {
    // The combo box is read only when no line edit named FieldValueText exists. The purpose rows
    // expect the entry's text there, not the index stored in the cells.
    if (auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText")))
        return text->text();
    return dialog.findChild<QComboBox*>(QStringLiteral("FieldValueEntry"))->currentText();
}

// Looks the controls up in the same order as Shown. The rows expect this to read "значения
// различаются" where the buildings differ and to be empty otherwise.
QString Placeholder(FieldValueDialog& dialog) {
    if (auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText"))) {
        return text->placeholderText();
    }
    return dialog.findChild<QComboBox*>(QStringLiteral("FieldValueEntry"))->placeholderText();
}

// The empty braces are the text, left for the dialog to supply. With no detail given, these two
// target input fields.
const FieldValue kOutdoor{qty::t_o, {}};
const FieldValue kPurpose{qty::purpose, {}};
// A detail makes these target descriptive entries, and WithCells then fills only that entry.
const FieldValue kCustomer{qty::t_o, {}, Detail::Customer};
const FieldValue kStage{qty::t_o, {}, Detail::Stage};

}  // namespace

// Registers FieldValue with the meta-type system so addColumn<FieldValue> and QFETCH can carry it.
// It has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(heatload::FieldValue)

class SetForSelectedTest : public QObject {
    Q_OBJECT

  private slots:
    // A row with an empty value expects OK to be disabled, the placeholder to show, and Value() to
    // go unchecked.
    void theValueStartsFromTheBuildingsOwn_data() {
        QTest::addColumn<FieldValue>("target");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("shown");  // empty where the values differ
        QTest::addColumn<QString>("value");  // what OK sets at once, or empty when it waits
        // When both cells hold "9", entry 9's text is what the list shows, while OK sets the
        // stored text "9".
        const QString purpose = FromUtf8(InfoOf(qty::purpose).entries[9]);
        QTest::newRow("six buildings at -28")
            << kOutdoor << QStringList(6, QStringLiteral("-28")) << "-28"
            << "-28";
        // An empty cell and one holding the field's default text count as the same value, so the
        // default is both shown and set.
        QTest::newRow("an empty cell is the field's default")
            << kOutdoor << QStringList{QString(), FromUtf8(InfoOf(qty::t_o).defaultText)}
            << FromUtf8(InfoOf(qty::t_o).defaultText) << FromUtf8(InfoOf(qty::t_o).defaultText);
        QTest::newRow("different temperatures") << kOutdoor << QStringList{"-28", "-30"} << ""
                                                << "";
        // Cells are compared as texts. "-28" and "-28,0" would read as one number, yet they count
        // as differing.
        QTest::newRow("texts that read the same are still different texts")
            << kOutdoor << QStringList{"-28", "-28,0"} << ""
            << "";
        QTest::newRow("one purpose") << kPurpose << QStringList{"9", "9"} << purpose << "9";
        // An empty purpose cell counts as entry 0, so it matches "0", and OK sets "0".
        QTest::newRow("the first purpose, empty or not")
            << kPurpose << QStringList{"", "0"} << FromUtf8(InfoOf(qty::purpose).entries[0]) << "0";
        QTest::newRow("different purposes") << kPurpose << QStringList{"0", "9"} << ""
                                            << "";
        QTest::newRow("one customer")
            << kCustomer << QStringList{"МУП «Теплосеть»", "МУП «Теплосеть»"} << "МУП «Теплосеть»"
            << "МУП «Теплосеть»";
        // Unlike an empty input cell, an empty customer does not stand for a default, so "МУП" and
        // "" differ.
        QTest::newRow("different customers") << kCustomer << QStringList{"МУП", ""} << ""
                                             << "";
        QTest::newRow("one stage") << kStage << QStringList{"Р", "Р"} << "Р"
                                   << "Р";
        // A stage text of more than one letter is still shown and set exactly as it stands.
        QTest::newRow("a stage the file held") << kStage << QStringList{"РП", "РП"} << "РП"
                                               << "РП";
        QTest::newRow("different stages") << kStage << QStringList{"П", "Р"} << ""
                                          << "";
    }
    void theValueStartsFromTheBuildingsOwn() {
        QFETCH(FieldValue, target);
        QFETCH(QStringList, cells);
        QFETCH(QString, shown);
        QFETCH(QString, value);
        const std::vector<Building> buildings = WithCells(target, cells);
        const std::vector<int> all = AllOf(buildings);
        // The dialog gets the buildings, the indexes of the selected ones and the target. Here
        // every building is selected.
        FieldValueDialog dialog({buildings, all}, target);
        QCOMPARE(Shown(dialog), shown);
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("FieldValueOk"));
        // OK is enabled exactly when the buildings share a value, so accepting at once never
        // writes an empty value over differing cells.
        QCOMPARE(ok->isEnabled(), !value.isEmpty());
        QCOMPARE(Placeholder(dialog),
                 value.isEmpty() ? QStringLiteral("значения различаются") : QString());
        if (value.isEmpty()) return;
        QCOMPARE(FromUtf8(dialog.Value().text), value);
        // The detail passes through to the result, so the value goes back into the entry it was
        // read from.
        QCOMPARE(dialog.Value().detail, target.detail);
    }

    // Enter at once keeps the buildings' own value; where they differ, it does nothing until
    // a value is given.
    void enterSetsWhatTheDialogShows() {
        // The vector is not const because building 5 is changed for the second half of the test.
        std::vector<Building> buildings =
            WithCells(kOutdoor, QStringList(6, QStringLiteral("-28")));
        const std::vector<int> all = AllOf(buildings);
        {
            FieldValueDialog dialog({buildings, all}, kOutdoor);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Return goes to whichever widget took the focus on showing, so the test does not
            // depend on which control that is.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Value().text, "-28");
        }
        // One building in six now differs, so the second dialog opens with no shared value.
        buildings[5].SetInputText(qty::t_o, "-30");
        FieldValueDialog dialog({buildings, all}, kOutdoor);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText"));
        text->setFocus();
        // Return on the still-empty line has to leave the dialog open, because OK stays disabled
        // until a value is given.
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // keyClicks appends to the empty line, so the text becomes exactly "-29".
        QTest::keyClicks(text, QStringLiteral("-29"));
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Value().text, "-29");
    }

    // Different customers may be emptied on purpose: once the line is edited, OK sets it.
    void differentEntriesAreClearedOnlyOnPurpose() {
        const std::vector<Building> buildings = WithCells(kCustomer, {"МУП", "ООО"});
        const std::vector<int> all = AllOf(buildings);
        FieldValueDialog dialog({buildings, all}, kCustomer);
        auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("FieldValueText"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("FieldValueOk"));
        QVERIFY(!ok->isEnabled());
        // Typing a letter and erasing it leaves the line empty but edited. That edit, not the
        // text, is what enables OK.
        QTest::keyClick(text, Qt::Key_A);
        QTest::keyClick(text, Qt::Key_Backspace);
        QVERIFY(ok->isEnabled());
        // The result is the empty text, which would clear the entry in every selected building.
        QCOMPARE(dialog.Value().text, "");
    }

    void theDescriptiveEntriesAreOfferedAfterTheInputs() {
        // The buildings' cells do not matter here, because only the dialog's list of fields is
        // read.
        const std::vector<Building> buildings(2);
        const std::vector<int> all = AllOf(buildings);
        FieldValueDialog dialog({buildings, all}, kOutdoor);
        auto* fields = dialog.findChild<QComboBox*>(QStringLiteral("FieldValueField"));
        QStringList offered;
        // Collects the text of every item, including the empty text of the separator.
        for (int i = 0; i < fields->count(); ++i) offered << fields->itemText(i);
        const QStringList details{
            "Заказчик", "Проектная организация", "Исполнитель", "Обозначение (шифр)", "Стадия",
            "Проверил", "Нормоконтроль",         "Утвердил"};
        QCOMPARE(offered.mid(offered.size() - details.size()), details);
        QVERIFY(!offered.contains(QStringLiteral("Наименование здания")));
        // The item just before the details has an empty text, which the test takes to be the
        // separator between inputs and details.
        QCOMPARE(offered[offered.size() - details.size() - 1], QString());  // the separator
    }

    // Through the buildings window: one step for every selected building, undone whole.
    void anEntryIsSetInEverySelectedBuildingAsOneStep() {
        Program program;
        DocumentSession& document = program.main.Document();
        // Two added buildings plus the one the document already holds make the three that the undo
        // text names.
        document.Add();
        document.Add();
        // Results are computed first, so the later check can tell whether setting a descriptive
        // entry made them stale.
        program.Run();
        const std::string before = Saved(document);
        BuildingsWindow& window = *program.main.Buildings();
        window.Table().selectAll();
        // SetForSelected takes its value from program.dialogs.fieldValue; here that is the
        // organisation entry with its text.
        program.dialogs.fieldValue = FieldValue{qty::t_o, "ООО «Проект»", Detail::Organisation};
        window.SetForSelected();
        for (const Building& building : document.Buildings()) {
            QCOMPARE(FromUtf8(building.DetailText(Detail::Organisation)),
                     QStringLiteral("ООО «Проект»"));
        }
        // A single undo step covers all three buildings and names the entry and the count.
        QCOMPARE(document.History().undoText(),
                 QStringLiteral("задание «Проектная организация» для 3 зданий"));
        QCOMPARE(program.Main("Edit8")->accessibleDescription(),
                 QString());  // the results still hold
        // One undo restores the saved form exactly, which proves the three changes were a single
        // step.
        document.History().undo();
        QCOMPARE(Saved(document), before);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with each _data slot feeding the
// rows of its test.
QTEST_MAIN(SetForSelectedTest)
#include "set_for_selected_test.moc"
