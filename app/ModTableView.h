// The mod list: a table of the mod table's rows, one column per fact of a mod.
#pragma once

#include "mods/ModTable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>

#include <cstddef>
#include <functional>
#include <span>
#include <string>

class QTreeView;
class QWidget;

namespace app {

// The view asks for the cells of the rows it shows, and only those: the installed spray of a
// row is read when the row first comes into view.
class ModTableModel final : public QAbstractTableModel {
public:
  enum Column { kMod, kGame, kSpray, kInstalled, kColumnCount };

  ModTableModel(const mods::ModTable& table, QObject* parent = nullptr)
      : QAbstractTableModel(parent), m_table(&table), m_rows(static_cast<int>(table.size())) {}

  // The table was built anew: the rows the views know of are replaced by the table's.
  void Reset();
  // The table is about to go while the view may still be drawn: from here on the model is
  // empty.
  void Detach();
  // The assignments of `rows` changed; the rows stay where they are, selected or not.
  void RowsChanged(std::span<const std::size_t> rows);
  // The installed sprays changed on disk: every row in view is read again.
  void InstalledChanged();
  // The height the installed picture is scaled to: the height of a row's text.
  void SetPictureHeight(int height) { m_pictureHeight = height; }
  // The name of the collection's spray that shows `texture`, for the installed column's
  // tooltip; empty when none does. Asked only when the player points at a cell.
  using SprayNameOf = std::function<std::string(const wad::Bitmap8& texture)>;
  void SetSprayNameOf(SprayNameOf sprayNameOf) { m_sprayNameOf = std::move(sprayNameOf); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

private:
  QPixmap InstalledPicture(std::size_t row) const;

  const mods::ModTable* m_table;
  // The rows the views have been told of: the table changes first and the views learn of it
  // after.
  int m_rows;
  int m_pictureHeight = 16;
  SprayNameOf m_sprayNameOf;
  // The pictures of the rows shown so far, made once each: the view asks on every paint.
  mutable QHash<int, QPixmap> m_pictures;
};

// The mod list's view over `model`: rows without a tree, the whole row selected, Ctrl and Shift
// adding to the selection, the columns sized for their usual contents.
QTreeView* CreateModTableView(QWidget* parent, const mods::ModTable& table, ModTableModel*& model);

} // namespace app
