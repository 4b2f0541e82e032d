// The Import Picture dialog: any picture made into a spray of the player's choosing, shown as
// the game will draw it, and saved into the spray list's folder.
#pragma once

#include "image/PictureConverter.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace widgets {
class IPrompts;
} // namespace widgets

class CImportPictureDlg : public QDialog {
  Q_OBJECT

public:
  // `picture` is decoded already; `pictureName` is its file name, `folder` (ending with the
  // separator) where the spray goes.
  CImportPictureDlg(widgets::IPrompts& prompts, QImage picture, const std::string& pictureName,
                    std::string folder, QWidget* parent = nullptr);
  ~CImportPictureDlg() override;

  // The spray's file name once Save has written it.
  const std::string& SavedName() const { return m_savedName; }

  // The choices as the controls hold them.
  image::SprayOptions Options() const;
  const std::vector<image::SpraySize>& Sizes() const { return m_sizes; }

  // Shows the spray for the current choices at once (the controls ask for it within a frame).
  void UpdatePreview();
  void OnSave();

  // The picture shown, as the game draws the spray: its transparent colour as a checkerboard.
  static QImage AsTheGameDraws(const image::SprayBitmap& spray, int scale);

private:
  widgets::IPrompts& m_prompts;
  image::PictureConverter m_converter;
  std::string m_folder;
  std::string m_savedName;
  std::vector<image::SpraySize> m_sizes;

  QLabel* m_actualSize = nullptr;
  QLabel* m_doubleSize = nullptr;
  QComboBox* m_cboSize = nullptr;
  QComboBox* m_cboFit = nullptr;
  QComboBox* m_cboScaling = nullptr;
  QCheckBox* m_chkDither = nullptr;
  QCheckBox* m_chkBackground = nullptr;
  QSlider* m_sldTolerance = nullptr;
  QLineEdit* m_edtName = nullptr;
  QPushButton* m_btnSave = nullptr;
  QTimer* m_pending = nullptr;
};
