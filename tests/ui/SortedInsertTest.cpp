// The case-insensitive sorted lists: one text at a time, and a whole refill at once.
#include "platform/SortedInsert.h"

#include <QListWidget>
#include <QtTest>

namespace {

QStringList Lines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i)
    lines << list.item(i)->text();
  return lines;
}

} // namespace

class SortedInsertTest : public QObject {
  Q_OBJECT

private slots:
  void addSortedPlacesTextsAsOneInsertAfterAnotherWould_data() {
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

  void addSortedPlacesTextsAsOneInsertAfterAnotherWould() {
    QFETCH(QStringList, existing);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    QListWidget all;
    for (const QString& text : existing)
      platform::InsertSorted(all, text);
    platform::AddSorted(all, added);
    QCOMPARE(Lines(all), expected);

    // The same lines as one insert after another.
    QListWidget one;
    for (const QString& text : existing + added)
      platform::InsertSorted(one, text);
    QCOMPARE(Lines(one), expected);
  }
};

QTEST_MAIN(SortedInsertTest)
#include "SortedInsertTest.moc"
