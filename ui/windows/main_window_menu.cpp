// The main window's menu bar built over its document and its other windows: the main window's
// own part of the menus, apart from its fields and its run.
#include <QWidget>

#include "engine/failure.h"
#include "ui/document/document_session.h"
#include "ui/widgets/guarded.h"
#include "ui/windows/buildings_window.h"
#include "ui/windows/main_menu.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/technical_sheet_window.h"

namespace heatload {

void TFormZimbro::BuildMenu() {
    DocumentSession& document = *document_;
    BuildMainMenu(*this, {*files_, history_, *reports_, dialogs_, feedbackAddress_,
                          [this] { ShowWindow(settings_); }, [this] { ShowWindow(sheet_); },
                          [this] { ShowWindow(buildings_.get()); }, &document.Climate(),
                          [this, &document] {
                              RunGuarded(dialogs_, this,
                                         [&] { document.FillClimate({document.Current()}); });
                          }});
}

void TFormZimbro::ShowWindow(QWidget* window) {
    Guard([window] {
        if (window == nullptr) throw Failure("Окно программы не создано");
        window->show();
        window->raise();
    });
}

}  // namespace heatload
