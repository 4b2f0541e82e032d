// The main window's command table, the menu states and the shell's own small handlers.
#include "app/ZavexDlg.h"

#include "res/Resource.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

enum class Event { Click, Command, SelChange, State };

struct Route {
  int nID;
  Event event;
  void (CZavexDlg::*command)();
  void (CZavexDlg::*state)(CCmdUI&);
};

constexpr Route Do(int nID, Event event, void (CZavexDlg::*handler)()) {
  return {nID, event, handler, nullptr};
}
constexpr Route State(int nID, void (CZavexDlg::*handler)(CCmdUI&)) {
  return {nID, Event::State, nullptr, handler};
}

// The command table, in its order. The window events of the original table (system
// command, destroy, paint, drag icon, menu opening) are Qt events handled where they arise:
// the destructor calls OnDestroy, each menu's aboutToShow calls OnInitMenuPopup.
const Route kMessageMap[] = {
    Do(res::IDC_SUBFOLDER, Event::SelChange, &CZavexDlg::OnSelchangeSubfolder),
    Do(res::IDC_SPRAY_LIST, Event::SelChange, &CZavexDlg::OnSelchangeSprayList),
    Do(res::IDC_REFRESH, Event::Click, &CZavexDlg::OnRefresh),
    Do(res::ID_EXIT, Event::Command, &CZavexDlg::OnExit),
    Do(res::ID_CHANGE_HALF_LIFE_FOLDER, Event::Command, &CZavexDlg::OnChangeHalfLifeFolder),
    Do(res::ID_CHANGE_SPRAY_FOLDER, Event::Command, &CZavexDlg::OnChangeSprayFolder),
    Do(res::IDC_APPLY_TO_SELECTED, Event::Click, &CZavexDlg::OnApplyToSelected),
    Do(res::IDC_MOD_LIST, Event::SelChange, &CZavexDlg::OnSelchangeModList),
    State(res::ID_CHANGE_SPRAY_FOLDER, &CZavexDlg::OnUpdateChangeSprayFolder),
    State(res::ID_CHANGE_HALF_LIFE_FOLDER, &CZavexDlg::OnUpdateChangeHalfLifeFolder),
    Do(res::ID_ABOUT, Event::Command, &CZavexDlg::OnAbout),
    Do(res::IDC_OPEN, Event::Click, &CZavexDlg::OnOpen),
    Do(res::IDC_CLEAR_SELECTED, Event::Click, &CZavexDlg::OnClearSelected),
    Do(res::IDC_CREATE_SPRAYS, Event::Click, &CZavexDlg::OnCreateSprays),
    Do(res::ID_ADD_RETAIL_MOD, Event::Command, &CZavexDlg::OnAddRetailMod),
    State(res::ID_REMOVE_RETAIL_MOD, &CZavexDlg::OnUpdateRemoveRetailMod),
    Do(res::ID_REMOVE_RETAIL_MOD, Event::Command, &CZavexDlg::OnRemoveRetailMod),
    State(res::ID_HALF_LIFE_NOT_INSTALLED, &CZavexDlg::OnUpdateHalfLifeNotInstalled),
    Do(res::ID_HALF_LIFE_NOT_INSTALLED, Event::Command, &CZavexDlg::OnHalfLifeNotInstalled),
    State(res::ID_COMPILE_TO_WAD, &CZavexDlg::OnUpdateCompileToWad),
    State(res::ID_SUGGEST_SIZE, &CZavexDlg::OnUpdateSuggestSize),
    Do(res::ID_COMPILE_TO_WAD, Event::Command, &CZavexDlg::OnCompileToWad),
    Do(res::ID_SUGGEST_SIZE, Event::Command, &CZavexDlg::OnSuggestSize),
    Do(res::ID_HELP_CONTENTS, Event::Command, &CZavexDlg::OnHelpContents),
};

} // namespace

void CCmdUI::Enable(bool bOn) {
  m_action.setEnabled(bOn);
}

void CCmdUI::SetText(const std::string& text) {
  m_action.setText(QString::fromStdString(text));
}

void CZavexDlg::ConnectCommands() {
  for (const Route& route : kMessageMap) {
    if (route.event == Event::State) continue;
    const auto handler = route.command;
    auto call = [this, handler] { (this->*handler)(); };
    switch (route.event) {
    case Event::Click:
      connect(qobject_cast<QPushButton*>(GetDlgItem(route.nID)), &QPushButton::clicked, this, call);
      break;
    case Event::Command: connect(CommandAction(route.nID), &QAction::triggered, this, call); break;
    case Event::SelChange:
      if (auto* box = qobject_cast<QComboBox*>(GetDlgItem(route.nID))) {
        // Only the player's choice notifies, as with the original list controls: refilling
        // the box from the program does not.
        connect(box, &QComboBox::activated, this, call);
      } else if (auto* list = qobject_cast<QListWidget*>(GetDlgItem(route.nID))) {
        // The program blocks the list's signals while it changes a selection itself
        // (refills, lines replaced in place), so only the player's changes notify.
        connect(list, &QListWidget::itemSelectionChanged, this, call);
      }
      break;
    case Event::State: break;
    }
  }
  for (QMenu* menu : m_pMenuBar->findChildren<QMenu*>()) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnInitMenuPopup(*menu); });
  }
  // F1: the application's standard help command opens the same help as Help Contents.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, &CZavexDlg::OnHelpContents);
}

void CZavexDlg::OnInitMenuPopup(QMenu& menu) {
  UpdateMenuCommands(menu);
}

void CZavexDlg::UpdateMenuCommands(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr || action->isSeparator()) continue;
    const int nID = action->data().toInt();
    CCmdUI cmdUI(nID, *action);
    for (const Route& route : kMessageMap) {
      if (route.event == Event::State && route.nID == nID) {
        (this->*route.state)(cmdUI);
        break;
      }
    }
  }
}

namespace {

// A folder shown in a menu caption: '&' would otherwise mark an access key.
std::string MenuText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

} // namespace

void CZavexDlg::OnUpdateChangeSprayFolder(CCmdUI& cmdUI) {
  cmdUI.SetText(m_strSprayFolder.empty()
                    ? "Set &Spray Folder..."
                    : "Change &Spray Folder:  \"" + MenuText(m_strSprayFolder) + "\"");
}

void CZavexDlg::OnUpdateChangeHalfLifeFolder(CCmdUI& cmdUI) {
  cmdUI.SetText(m_strHalfLifeFolder.empty()
                    ? "Set &Half-Life Folder..."
                    : "Change &Half-Life Folder:  \"" + MenuText(m_strHalfLifeFolder) + "\"");
}

void CZavexDlg::HideStatusIcons() {
  for (QLabel* icon : {m_stcHeightIcon, m_stcWidthIcon, m_stcBitsIcon, m_stcAreaIcon}) {
    icon->setVisible(false);
    icon->setEnabled(false);
  }
}

void CZavexDlg::OnExit() {
  EndDialog(0);
}
