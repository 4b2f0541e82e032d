// The Import Picture dialog: any picture made into a spray of the player's choosing, shown as
// the game will draw it, and saved into the spray list's folder.
#pragma once

#include "image/PictureConverter.h"
#include "image/SprayFrame.h"
#include "image/SprayWall.h"

#include <QDialog>
#include <QLabel>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace widgets {
class IPrompts;
} // namespace widgets

// The larger preview: the frame the player moves the picture in (drag, arrow keys) and zooms
// it (wheel, + and -). It only reports what the player does, in spray pixels.
class SprayFrameLabel : public QLabel {
  Q_OBJECT

public:
  explicit SprayFrameLabel(QWidget* parent = nullptr);
  // How many of the label's pixels one spray pixel takes.
  void SetPixelSize(int size) { m_pixelSize = size; }

signals:
  void Moved(double dx, double dy);
  void Zoomed(double steps, QPointF at);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // A point of the label in spray pixels from the shown spray's top left.
  QPointF SprayPoint(QPointF at) const;

  int m_pixelSize = 2;
  bool m_dragging = false;
  QPointF m_last;
};

class ImportPictureDialog : public QDialog {
  Q_OBJECT

public:
  // `picture` is decoded already; `pictureName` is its file name, `folder` (ending with the
  // separator) where the spray goes: the spray folder, or its subfolder named `subfolder`.
  ImportPictureDialog(widgets::IPrompts& prompts, QImage picture, const std::string& pictureName,
                      std::string folder, std::string subfolder = {}, QWidget* parent = nullptr);
  ~ImportPictureDialog() override;

  // The spray's file name once Save has written it.
  const std::string& SavedName() const { return m_savedName; }

  // The choices as the controls hold them.
  image::SprayOptions Options() const;
  const std::vector<image::SpraySize>& Sizes() const { return m_sizes; }
  // The part of the picture the current choices show, in its pixels (as turned).
  QRectF SourceRectForTest() const { return m_converter.SourceRect(Options()); }

  // Shows the spray for the current choices at once (the controls ask for it within a frame).
  void UpdatePreview();
  void OnSave();
  // Turn the picture a quarter right or left, or mirror it, as shown.
  void OnTurn(int degrees);
  void OnMirror();

  // What the see-through parts are shown on.
  void SetWall(image::Wall wall);
  image::Wall Wall() const;

  // The spray as the game draws it on the wall: a colour spray's index 255 see-through, a
  // one-colour spray in its last entry's colour, each pixel's index its opacity.
  static QImage AsTheGameDraws(const image::SprayBitmap& spray, int scale, image::Wall wall);

private:
  void OnFitChosen(int index);
  void OnSizeChosen();
  void OnChooseColour();
  void SetOneColour(image::Rgb colour);
  void EnableKindControls();
  // The frame was moved or zoomed: the fit becomes Custom.
  void FrameChanged();
  QSizeF TurnedSize() const;

  widgets::IPrompts& m_prompts;
  image::PictureConverter m_converter;
  std::string m_folder;
  std::string m_subfolder; // empty: the spray folder itself
  std::string m_savedName;
  std::vector<image::SpraySize> m_sizes;
  image::SprayFrame m_frame;
  int m_rotation = 0;
  bool m_mirror = false;
  image::Rgb m_oneColour{0, 0, 0};
  bool m_busy = false; // the saved spray is being converted on a worker

  QLabel* m_actualSize = nullptr;
  SprayFrameLabel* m_doubleSize = nullptr;
  QComboBox* m_sizeCombo = nullptr;
  QComboBox* m_fitCombo = nullptr;
  QComboBox* m_scalingCombo = nullptr;
  QCheckBox* m_ditherCheck = nullptr;
  QComboBox* m_kindCombo = nullptr;
  QPushButton* m_colourButton = nullptr;
  QCheckBox* m_invertCheck = nullptr;
  QComboBox* m_wallCombo = nullptr;
  QCheckBox* m_backgroundCheck = nullptr;
  QSlider* m_toleranceSlider = nullptr;
  QLineEdit* m_nameEdit = nullptr;
  QPushButton* m_saveButton = nullptr;
  QTimer* m_pending = nullptr;
};
