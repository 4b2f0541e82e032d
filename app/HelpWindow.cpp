// The program's own help window, which shows the help file from the program folder.
#include "app/HelpWindow.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "res/Artwork.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdint>
#include <string>

namespace {

// The help file and its pictures are small; anything larger is no file Zavex ships.
constexpr std::uintmax_t kMaxHelpBytes = 32u * 1024 * 1024;

} // namespace

// Reads the help page and the pictures it names through the host layer, by the program
// folder's own bytes: Qt's file names are Unicode text, so a folder whose name is no UTF-8
// text (a Latin-1 name from an older system) could not be opened by Qt at all.
class HelpBrowser : public QTextBrowser {
public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {}

  // Shows the page at `helpFile`; false when it cannot be read.
  bool ShowPage(const std::string& helpFile) {
    const platform::ReadResult page = platform::ReadRegularFile(helpFile, kMaxHelpBytes);
    if (page.error) return false;
    m_folder = platform::GetFolderOfPath(helpFile);
    setHtml(QString::fromUtf8(page.bytes.data(), static_cast<qsizetype>(page.bytes.size())));
    return true;
  }

  void ShowMessage(const QString& html) {
    m_folder.clear();
    setHtml(html);
  }

  QVariant loadResource(int type, const QUrl& name) override {
    // The page's own pictures lie beside it; links elsewhere go the usual way.
    if (type == QTextDocument::ImageResource && name.isRelative() && !m_folder.empty()) {
      const std::string relative = name.path().toStdString();
      if (relative.empty()) return {};
      const platform::ReadResult picture =
          platform::ReadRegularFile(m_folder + relative, kMaxHelpBytes);
      if (picture.error) return {};
      return QByteArray(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size()));
    }
    return QTextBrowser::loadResource(type, name);
  }

private:
  std::string m_folder; // the help file's folder, ending with a separator
};

HelpWindow::HelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_browser(new HelpBrowser(this)) {
  setWindowTitle(tr("Zavex Help"));
  setWindowIcon(res::ProgramIcon());
  m_browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(640, 560);
}

void HelpWindow::ShowContents(const std::string& helpFile) {
  m_hasDocument = m_browser->ShowPage(helpFile);
  if (!m_hasDocument) {
    m_browser->ShowMessage(
        tr("<h2>Help file not found</h2><p>The help file <b>%1</b> could not be opened. It belongs "
           "in the same folder as the program; reinstall Zavex to get it back.</p>")
            .arg(QString::fromStdString(helpFile).toHtmlEscaped()));
  }
  m_browser->scrollToAnchor(QString());
  show();
  raise();
  activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // The keyboard closes it as it closes the program's other windows, and F1 goes back to the
  // contents, as in the main window.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (event->matches(QKeySequence::HelpContents)) {
    m_browser->scrollToAnchor(QString());
    m_browser->verticalScrollBar()->setValue(0);
    return;
  }
  QWidget::keyPressEvent(event);
}

QString HelpWindow::Text() const {
  return m_browser->toPlainText();
}
