// What the desktop's prompts hand to the desktop: the folder the file browser is to open.
#include "widgets/QtPrompts.h"

#include <QTest>

class QtPromptsTest : public QObject {
  Q_OBJECT

private slots:
  void folderUrlNamesThatVeryFolder_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("url");
    QTest::newRow("plain") << QByteArray("/home/sam/Sprays")
                           << QByteArray("file:///home/sam/Sprays");
    QTest::newRow("spaces, UTF-8 and %") << QByteArray("/home/sam/Spr\xc3\xa4ys 100%")
                                         << QByteArray("file:///home/sam/Spr%C3%A4ys%20100%25");
    // A Latin-1 name from an older system: the byte 0xC4 stays that byte.
    QTest::newRow("not UTF-8") << QByteArray("/home/sam/Sprays/\xc4rger")
                               << QByteArray("file:///home/sam/Sprays/%C4rger");
  }
  void folderUrlNamesThatVeryFolder() {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, url);
    const QUrl made = widgets::LocalFileUrl(path.toStdString());
    QVERIFY(made.isValid());
    QVERIFY(made.isLocalFile());
    QCOMPARE(made.toEncoded(), url);
  }
};

QTEST_MAIN(QtPromptsTest)
#include "QtPromptsTest.moc"
