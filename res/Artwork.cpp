// Artwork: the pictures live as XPM files in the zavex resource bundle.
#include "res/Artwork.h"

#include <QGuiApplication>
#include <QString>

#include <cmath>

// The resource bundle is compiled into a static library, so nothing would pull its object file
// into the program unless someone calls its initialiser. Q_INIT_RESOURCE must stand outside any
// namespace.
static void RegisterArtworkResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(zavex);
    return true;
  }();
  (void)registered;
}

namespace res {
namespace {

QPixmap LoadPicture(const char* name) {
  RegisterArtworkResources();
  return QPixmap(QStringLiteral(":/zavex/") + QString::fromLatin1(name));
}

// A small picture drawn at 200 % display scale: each of its pixels a whole block of screen
// pixels, crisp, instead of smoothed into a blur.
QPixmap Sharp(QPixmap picture) {
  const qreal scale = qApp ? qApp->devicePixelRatio() : 1.0;
  if (scale <= 1.0 || picture.isNull()) return picture;
  const int factor = static_cast<int>(std::ceil(scale));
  QPixmap blocks =
      picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  blocks.setDevicePixelRatio(factor);
  return blocks;
}

} // namespace

std::vector<QPixmap> ProgramIconImages() {
  return {LoadPicture("icon_16.xpm"), LoadPicture("icon_32_16c.xpm"), LoadPicture("icon_32.xpm"),
          LoadPicture("icon_48.xpm")};
}

QIcon ProgramIcon() {
  // Adding an image of a size the icon already has replaces the older one; in this order the
  // 256-colour 32x32 image wins over the 16-colour one, which only low-colour displays wanted.
  QIcon icon;
  for (const QPixmap& image : ProgramIconImages())
    icon.addPixmap(image);
  return icon;
}

QPixmap OpenFolderPicture() {
  return Sharp(LoadPicture("open_folder.xpm"));
}

QPixmap LogoPicture() {
  return LoadPicture("logo.xpm");
}

QPixmap StatusIconPicture(image::SprayRule rule) {
  switch (rule) {
  case image::SprayRule::Height: return Sharp(LoadPicture("status_height.xpm"));
  case image::SprayRule::Area: return Sharp(LoadPicture("status_area.xpm"));
  case image::SprayRule::Width: return Sharp(LoadPicture("status_width.xpm"));
  case image::SprayRule::Depth: return Sharp(LoadPicture("status_depth.xpm"));
  default: return {};
  }
}

QPixmap PaletteWarningPicture() {
  return Sharp(LoadPicture("status_palette.xpm"));
}

} // namespace res
