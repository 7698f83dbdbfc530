#pragma once

// The main window's status bar: whether the results belong to the inputs, the warnings of the
// inputs' checks, which building of the document the windows show, and what the document
// has to say.

#include <QObject>
#include <QString>

class QFontMetrics;
class QLabel;
class QStatusBar;

namespace heatload {

class InputWarnings;

// The bar shares its width so that what was said last reads whole: a rule's message or the
// results' state first, then "Здание N из M", then the document's notice with its path
// shortened in the middle, then the building's name; whatever is cut is whole in its tooltip.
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
    // The user did something new (typed, ran, chose another building): a message an earlier
    // action left is taken away, so that none speaks of what is no longer so. A message the
    // same action posted stays.
    void NextAction();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MessageChanged(const QString& message);
    void Share();
    QString ShortenedBuilding(int room) const;

    QStatusBar& bar_;
    QLabel* results_;
    QLabel* warnings_;
    QLabel* building_;
    QLabel* notice_;
    QString buildingText_;   // whole: "Здание 2 из 5: «Жилой дом №2»"
    QString buildingShort_;  // "Здание 2 из 5"
    QString noticeText_;     // whole
    bool fresh_ = false;     // the message was posted by the action under way
};

// The notice shortened to `width` pixels by its last «quoted» part (a path) cut in the middle,
// so that the sentence and both ends of the path stay; cut at its end where no quote helps.
QString ShortenedNotice(const QString& notice, const QFontMetrics& metrics, int width);

}  // namespace heatload
