// A list view's lines, read from the model that owns them: no copy of each text per line.
#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <functional>
#include <span>

namespace widgets {

// The view asks for the texts of the lines it shows, and only those: a list of a hundred
// thousand sprays costs its names once, in the model that holds them.
class LinesModel final : public QAbstractListModel {
public:
  using TextAt = std::function<QString(std::size_t row)>;

  explicit LinesModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Every line anew: `count` lines, line i reading `textAt(i)`.
  void Reset(std::size_t count, TextAt textAt);
  // The texts of `rows` changed; the lines stay where they are, selected or not.
  void RowsChanged(std::span<const std::size_t> rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The list's own bounds, without asking rowCount() and columnCount() through the model's
  // table: a list view lays out a hundred thousand lines with an index of each, twice the time
  // of the layout itself the way the base class makes them.
  QModelIndex index(int row, int column = 0,
                    const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  std::size_t m_count = 0;
  TextAt m_textAt;
};

// A name as a list shows it: decoded as UTF-8, a byte that does not decode becoming a
// replacement mark. The model keeps the name's own bytes.
QString ShownName(const std::string& name);

} // namespace widgets
