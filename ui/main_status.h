#pragma once

// The main window's status bar: whether the results belong to the inputs, the warnings of the
// inputs' checks, which building of the document the windows show, and what the document
// has to say.

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace heatload {

class InputWarnings;

class MainStatus final : public QObject {
    Q_OBJECT

public:
    explicit MainStatus(QStatusBar& bar);

    // Why the results are not the inputs' ("Исходные данные изменены — выполните расчет",
    // "Расчет остановлен: …"); empty once they are.
    void ShowResultsState(const QString& why);
    // The first warning and how many there are, every one in the tooltip; nothing when none.
    void ShowWarnings(const InputWarnings& warnings);
    // "Здание 2 из 5: «Жилой дом №2»"; nothing for the one building of a document without a
    // file.
    void ShowBuilding(int index, int count, const QString& name, bool hasFile);
    // What the document has to say beside its buildings (a recovery copy that cannot be
    // written); nothing when it has nothing to say.
    void ShowNotice(const QString& text);

private:
    QLabel* results_;
    QLabel* warnings_;
    QLabel* building_;
    QLabel* notice_;
};

}  // namespace heatload
