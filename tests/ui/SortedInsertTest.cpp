// The case-insensitive sorted lists: one text at a time, a whole refill at once, and the name
// bytes each line keeps.
#include "platform/SortedInsert.h"
#include "platform/ListedNames.h"

#include <QListWidget>
#include <QtTest>

#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i)
    lines << list.item(i)->text();
  return lines;
}

Names Kept(const QListWidget& list) {
  Names kept;
  for (int i = 0; i < list.count(); ++i)
    kept.push_back(platform::KeptName(*list.item(i)));
  return kept;
}

} // namespace

class SortedInsertTest : public QObject {
  Q_OBJECT

private slots:
  void addSortedNamesPlacesLinesAsOneInsertAfterAnotherWould_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    // Equal texts keep the order they came in: "a.bmp" was given before "A.bmp".
    QTest::newRow("refill of an empty list")
        << QStringList{} << QStringList{"d.BMP", "a.bmp", "B.wad", "A.bmp", "c.wad", "a.bmp"}
        << QStringList{"a.bmp", "A.bmp", "a.bmp", "B.wad", "c.wad", "d.BMP"};
    // Into a list that already has lines, each new text goes after the equal ones there.
    QTest::newRow("into existing lines") << QStringList{"b", "D"} << QStringList{"B", "a", "c", "d"}
                                         << QStringList{"a", "b", "B", "c", "D", "d"};
    QTest::newRow("nothing added") << QStringList{"x"} << QStringList{} << QStringList{"x"};
  }

  void addSortedNamesPlacesLinesAsOneInsertAfterAnotherWould() {
    QFETCH(QStringList, existing);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    QListWidget all;
    for (const QString& text : existing)
      platform::InsertSorted(all, text);
    Names names;
    for (const QString& text : added)
      names.push_back(text.toStdString());
    platform::AddSortedNames(all, names);
    QCOMPARE(Lines(all), expected);

    // The same lines as one insert after another.
    QListWidget one;
    for (const QString& text : existing + added)
      platform::InsertSorted(one, text);
    QCOMPARE(Lines(one), expected);
  }

  void linesKeepTheBytesOfNamesThatAreNotUtf8() {
    // Two Latin-1 names that show alike: each line still names its own file.
    const Names names = {"caf\xE9.bmp", "Zed.bmp", "caf\xE8.bmp"};
    for (const bool intoExisting : {false, true}) {
      QListWidget list;
      if (intoExisting) platform::InsertSorted(list, QStringLiteral("a.bmp"));
      platform::AddSortedNames(list, names);
      Names expected = {"caf\xE9.bmp", "caf\xE8.bmp", "Zed.bmp"};
      if (intoExisting) expected.insert(expected.begin(), "a.bmp"); // written by the program
      QCOMPARE(Kept(list), expected);
      QCOMPARE(list.item(list.count() - 2)->text(), QString::fromUtf8("caf\xEF\xBF\xBD.bmp"));
    }
  }
};

QTEST_MAIN(SortedInsertTest)
#include "SortedInsertTest.moc"
