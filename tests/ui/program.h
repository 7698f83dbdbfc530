#pragma once

// The three windows as start-up creates them, for the tests that drive them.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/ui/fake_dialogs.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

namespace heatload {

inline const QUrl kTestFeedback(QStringLiteral("https://feedback.example.org/forum/"));

// The window shown and active, so that keys reach it as they reach a user's window.
inline void Activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The three windows as start-up creates them, with a recording dialogs, and the ways a
// test reaches their controls by name.
struct Program {
    explicit Program(const QUrl& feedback = kTestFeedback)
        : main(dialogs, feedback), settings(dialogs) {
        main.AttachWindows(sheet, settings);
    }

    template <typename Control>
    static Control* Find(QWidget& window, const char* name) {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) qFatal("no control %s", name);
        return control;
    }
    QLineEdit* Main(const char* name) { return Find<QLineEdit>(main, name); }
    QLineEdit* Settings(const char* name) { return Find<QLineEdit>(settings, name); }
    QComboBox* Purpose() { return Find<QComboBox>(main, "ComboBox1"); }
    QWidget* Client() { return Find<QWidget>(main, "ClientArea"); }
    void Click(QWidget& window, const char* name) {
        QTest::mouseClick(Find<QPushButton>(window, name), Qt::LeftButton);
    }
    void Run() { Click(main, "Button1"); }
    void Trigger(const char* action) {
        auto* item = main.findChild<QAction*>(QString::fromLatin1(action));
        if (item == nullptr) qFatal("no action %s", action);
        item->trigger();
    }
    QStringList SheetLines() const { return sheet.Memo1()->toPlainText().split(QLatin1Char('\n')); }

    FakeDialogs dialogs;
    TFormZimbro main;
    TFormZimbroTEMP sheet;
    TFormOVKNastroiki settings;
};

// The windows shown and the main one active, as a user's keys reach them.
struct ShownProgram : Program {
    ShownProgram() {
        main.show();
        settings.show();
        QApplication::setActiveWindow(&main);
    }
};

}  // namespace heatload
