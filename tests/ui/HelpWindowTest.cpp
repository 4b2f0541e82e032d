// The help window: the help file and its pictures are read from the program folder whatever
// bytes that folder's name is made of.
#include "app/HelpWindow.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <string>

class HelpWindowTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_root;

  // Makes `folder` (raw bytes, below the scratch folder) holding a help page with a heading,
  // a link to an anchor and a picture, and returns the help file's path.
  std::string MakeProgramFolder(const std::string& folder) {
    const std::string path = m_root.path().toStdString() + "/" + folder;
    std::filesystem::create_directories(std::filesystem::path(path));
    std::ofstream(path + "/Zavex.html", std::ios::binary)
        << "<html><body><h1>Zavex Help</h1><p><a href=\"#end\">to the end</a></p>"
           "<img src=\"shot.png\"><h2><a name=\"end\"></a>The end</h2></body></html>";
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    std::ofstream(path + "/shot.png", std::ios::binary).write(png.constData(), png.size());
    return path + "/Zavex.html";
  }

private slots:
  // Qt cannot name the folder that is no UTF-8 text, so it could not remove it either.
  void cleanupTestCase() {
    std::filesystem::remove_all(std::filesystem::path(m_root.path().toStdString()));
  }

  void readsTheHelpFromAnyProgramFolder_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::newRow("plain") << QByteArray("Zavex");
    QTest::newRow("spaces and UTF-8") << QByteArray("Z\xc3\xa4vex 1.0 $x");
    // A folder named on an older system in Latin-1: its name is no UTF-8 text.
    QTest::newRow("not UTF-8") << QByteArray("Z\xe4vex 1.0");
  }
  void readsTheHelpFromAnyProgramFolder() {
    QFETCH(QByteArray, folder);
    const std::string helpFile = MakeProgramFolder(folder.toStdString());
    HelpWindow help(nullptr);
    help.ShowContents(helpFile);
    QVERIFY(help.HasDocument());
    QVERIFY(help.Text().contains(QStringLiteral("Zavex Help")));
    QVERIFY(!help.Text().contains(QStringLiteral("not found")));

    // The page's picture comes from beside it.
    auto* browser = help.findChild<QTextBrowser*>();
    QVERIFY(browser != nullptr);
    QImage picture;
    QVERIFY(picture.loadFromData(
        browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("shot.png")))
            .toByteArray()));
    QCOMPARE(picture.size(), QSize(4, 3));
    QVERIFY(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("gone.png")))
                .toByteArray()
                .isEmpty());

    // A link to an anchor of the page keeps the page.
    browser->setSource(QUrl(QStringLiteral("#end")));
    QVERIFY(help.Text().contains(QStringLiteral("Zavex Help")));
  }

  void saysWhenTheHelpFileIsMissing() {
    const std::string helpFile = m_root.path().toStdString() + "/Z\xe4vex-gone/Zavex.html";
    HelpWindow help(nullptr);
    help.ShowContents(helpFile);
    QVERIFY(!help.HasDocument());
    QVERIFY(help.Text().contains(QStringLiteral("Help file not found")));
    QVERIFY(help.Text().contains(QStringLiteral("Zavex.html")));
  }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
