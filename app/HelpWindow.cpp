// The program's own help window, which shows the help file from the program folder.
#include "app/HelpWindow.h"

#include "res/Artwork.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_pBrowser(new QTextBrowser(this)) {
  setWindowTitle(tr("Zavex Help"));
  setWindowIcon(res::ProgramIcon());
  m_pBrowser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pBrowser);
  resize(640, 560);
}

void CHelpWindow::ShowContents(const std::string& helpFile) {
  const QString path = QString::fromStdString(helpFile);
  if (QFileInfo(path).isFile() && QFileInfo(path).isReadable()) {
    m_pBrowser->setSource(QUrl::fromLocalFile(path));
    m_bHasDocument = true;
  } else {
    m_pBrowser->setHtml(tr("<h2>Help file not found</h2><p>The help file <b>%1</b> could not be "
                           "opened. It belongs in the same folder as the program; reinstall Zavex "
                           "to get it back.</p>")
                            .arg(path.toHtmlEscaped()));
    m_bHasDocument = false;
  }
  m_pBrowser->scrollToAnchor(QString());
  show();
  raise();
  activateWindow();
}

void CHelpWindow::keyPressEvent(QKeyEvent* event) {
  // The keyboard closes it as it closes the program's other windows, and F1 goes back to the
  // contents, as in the main window.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (event->matches(QKeySequence::HelpContents)) {
    m_pBrowser->scrollToAnchor(QString());
    m_pBrowser->verticalScrollBar()->setValue(0);
    return;
  }
  QWidget::keyPressEvent(event);
}

QString CHelpWindow::Text() const {
  return m_pBrowser->toPlainText();
}
