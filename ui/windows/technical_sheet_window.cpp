// The technical sheet window: the coefficients of the last run as plain text.
#include "ui/windows/technical_sheet_window.h"

#include <QPlainTextEdit>

#include "report/utf8.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/screen_fit.h"

namespace heatload {

TFormZimbroTEMP::TFormZimbroTEMP(QWidget* parent)
    : QMainWindow(parent), memo1_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FormZimbroTEMP"));
    setWindowTitle(QStringLiteral("Технический лист (Расчетные даные)"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing only hides it
    PaintWindow(this);
    resize(FittedWindowSize(*this, QSize(852, 480)));  // a small screen's free area at most

    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setAccessibleName(windowTitle());
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet fits its window; on a small screen, where the window is lower, it scrolls.
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    setCentralWidget(memo1_);
    AddHideShortcuts(this);
}

void TFormZimbroTEMP::Clear() { memo1_->clear(); }

void TFormZimbroTEMP::Append(std::string_view line) { memo1_->appendPlainText(FromUtf8(line)); }

}  // namespace heatload
