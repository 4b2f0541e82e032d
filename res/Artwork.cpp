// Artwork: the pictures live as XPM files in the zavex resource bundle.
#include "res/Artwork.h"

#include <QString>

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

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  // The 256-colour images go first: where two images share a size, the icon hands out the one
  // added first, and the 16-colour 32x32 one is only there for displays that want few colours.
  icon.addPixmap(LoadPicture("icon_48.xpm"));
  icon.addPixmap(LoadPicture("icon_32.xpm"));
  icon.addPixmap(LoadPicture("icon_32_16c.xpm"));
  icon.addPixmap(LoadPicture("icon_16.xpm"));
  return icon;
}

QPixmap OpenFolderPicture() { return LoadPicture("open_folder.xpm"); }

QPixmap LogoPicture() { return LoadPicture("logo.xpm"); }

QPixmap StatusIconPicture(int bitmapId) {
  switch (bitmapId) {
    case kHeightRuleBitmap:
      return LoadPicture("status_height.xpm");
    case kAreaRuleBitmap:
      return LoadPicture("status_area.xpm");
    case kWidthRuleBitmap:
      return LoadPicture("status_width.xpm");
    case kBitDepthRuleBitmap:
      return LoadPicture("status_depth.xpm");
    default:
      return {};
  }
}

}  // namespace res
