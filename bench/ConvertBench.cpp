// zavex_convert_bench: how close the picture conversion comes to the picture, beside
// ImageMagick's 255-colour reduction, and how long an import takes beside the floor of
// decoding and scaling alone (and a camera's photo beside djpeg), and how much memory
// zavex-convert takes for huge pictures. Run by scripts/bench-convert, which installs
// ImageMagick, djpeg and the photographs.
#include "image/AreaScale.h"
#include "image/LegalSizes.h"
#include "image/PictureConverter.h"
#include "image/PictureDecoder.h"
#include "image/SprayQuantiser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString g_convert = "convert";
std::string g_zavexConvert; // the zavex-convert of this build, for its peak memory

bool Magick(const QStringList& args) {
  QProcess process;
  process.start(g_convert, args);
  if (!process.waitForFinished(120000) || process.exitCode() != 0) {
    std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(g_convert), qPrintable(args.join(' ')),
                 process.readAllStandardError().constData());
    return false;
  }
  return true;
}

// PSNR over the red, green and blue channels of two opaque pictures of one size.
double Psnr(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
        sum += static_cast<double>(d) * d;
    }
  const double mse = sum / (3.0 * x.width() * x.height());
  return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

QImage SprayAsPicture(const image::SprayBitmap& spray) {
  QImage picture(spray.width, spray.height, QImage::Format_RGB32);
  for (int y = 0; y < spray.height; ++y)
    for (int x = 0; x < spray.width; ++x) {
      const image::Rgb& c =
          spray.palette[spray.indexes[static_cast<std::size_t>(y) * spray.width + x]];
      picture.setPixel(x, y, qRgb(c[0], c[1], c[2]));
    }
  return picture;
}

double MedianSeconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::string Ms(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  return text;
}

// Runs a program and gives its peak resident set in KiB (-1 when it did not exit with 0). A
// real fork: a child started with vfork semantics would be charged this process's peak too,
// while a forked one starts from this process's current pages alone, alike for every run.
long PeakKiB(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

double MedianRunSeconds(int runs, const std::vector<std::string>& args) {
  return MedianSeconds(runs, [&] {
    if (PeakKiB(args) < 0) std::abort();
  });
}

// A camera's photo as its sensor gives it: smooth light with fine detail and noise everywhere,
// from a fixed seed, so that the JPEG is as large and as slow to decode as a real one.
QImage CameraLike(int width, int height, std::uint32_t seed) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 27) - 16;
      const double light = 0.5 + 0.25 * std::sin(x / 310.0) * std::cos(y / 270.0);
      const int detail = static_cast<int>(40 * std::sin(x / 3.1 + std::sin(y / 5.7) * 2));
      line[x] = qRgb(std::clamp(static_cast<int>(255 * light) + detail + noise, 0, 255),
                     std::clamp(static_cast<int>(200 * light) - detail / 2 + noise, 0, 255),
                     std::clamp(static_cast<int>(160 * light) + noise, 0, 255));
    }
  }
  return picture;
}

struct Source {
  std::string name;
  QString magickInput; // "rose:", "wizard:" or a file
};

} // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  bool allHoldMemory = true;
  std::vector<Source> sources = {{"rose: (ImageMagick)", "rose:"},
                                 {"wizard: (ImageMagick)", "wizard:"}};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--convert") == 0 && i + 1 < argc) {
      g_convert = argv[++i];
    } else if (std::strcmp(argv[i], "--zavex-convert") == 0 && i + 1 < argc) {
      g_zavexConvert = argv[++i];
    } else {
      sources.push_back({QDir(argv[i]).dirName().toStdString(), QString::fromLocal8Bit(argv[i])});
    }
  }
  QTemporaryDir work;
  const auto file = [&](const QString& name) { return work.filePath(name); };

  // Peak memory first, while this process holds nothing large: each run of zavex-convert is
  // forked from the same few pages.
  std::string memoryRows;
  if (!g_zavexConvert.empty()) {
    const QString small = file("small.png"), photo = file("photo48.jpg"), flat = file("flat.png");
    if (!CameraLike(400, 300, 7).save(small) || !CameraLike(8000, 6000, 11).save(photo, "jpeg", 90))
      return 1;
    {
      // 1 bit a pixel here; 460 MB once decoded to 32 bits.
      QImage plain(11000, 11000, QImage::Format_Mono);
      plain.fill(1);
      if (!plain.save(flat)) return 1;
    }
    const auto peak = [&](const QString& picture) {
      QDir(work.path()).mkpath("out");
      return PeakKiB({g_zavexConvert, picture.toStdString(), "--to", file("out").toStdString()});
    };
    const long base = peak(small);
    for (const auto& [what, path] :
         {std::pair<const char*, QString>{"an 8000 x 6000 (48-megapixel) JPEG", photo},
          std::pair<const char*, QString>{"an 11000 x 11000 flat PNG", flat}}) {
      const long kib = peak(path);
      const double above = (kib - base) / 1024.0;
      const bool holds = kib > 0 && base > 0 && above <= 64;
      allHoldMemory = allHoldMemory && holds;
      char row[300];
      std::snprintf(row, sizeof row,
                    "| peak memory of zavex-convert on %s | %.1f MiB | on a 400 x 300 PNG: %.1f "
                    "MiB | %+.1f MiB | at most 64 MiB more | %s |\n",
                    what, kib / 1024.0, base / 1024.0, above, holds ? "yes" : "no");
      memoryRows += row;
    }
  }

  std::printf("## Quality: PSNR against the picture scaled to 112 x 96 (higher is better)\n\n");
  std::printf(
      "| picture | Zavex, dithered | ImageMagick -colors 255, its dithering | Zavex, not "
      "dithered | ImageMagick -colors 255 -dither None | holds |\n|---|---|---|---|---|---|\n");
  bool allHold = allHoldMemory;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const QString scaled = file(QString("scaled%1.png").arg(i));
    const QString imDither = file(QString("im-dither%1.png").arg(i));
    const QString imPlain = file(QString("im-plain%1.png").arg(i));
    if (!Magick({sources[i].magickInput, "-resize", "112x96!", "-alpha", "off", scaled}) ||
        !Magick({scaled, "-colors", "255", imDither}) ||
        !Magick({scaled, "-dither", "None", "-colors", "255", imPlain}))
      return 1;
    const QImage reference(scaled);
    const image::PictureConverter converter(reference);
    double ours[2];
    for (const bool dither : {true, false}) {
      const auto spray = converter.Convert({.size = {112, 96}, .dither = dither});
      if (!spray) return 1;
      ours[dither ? 0 : 1] = Psnr(SprayAsPicture(*spray), reference);
    }
    const double theirs[2] = {Psnr(QImage(imDither), reference), Psnr(QImage(imPlain), reference)};
    const bool holds = ours[0] >= theirs[0] && ours[1] >= theirs[1];
    allHold = allHold && holds;
    std::printf("| %s | %.2f dB | %.2f dB | %.2f dB | %.2f dB | %s |\n", sources[i].name.c_str(),
                ours[0], theirs[0], ours[1], theirs[1], holds ? "yes" : "no");
  }

  // A 4000 x 3000 photograph, the size of a phone camera's.
  const QString big = file("big.jpg");
  const QString bigSource = sources.size() > 2 ? sources[2].magickInput : "rose:";
  if (!Magick({bigSource, "-resize", "4000x3000!", "-quality", "90", big})) return 1;
  const std::string bigPath = big.toStdString();
  const image::SpraySize size = image::DefaultSize(4000, 3000);

  // What the import dialog does before it first shows the spray: decode, turn, scale, reduce
  // the colours with the preview effort.
  const double import = MedianSeconds(9, [&] {
    image::DecodedPicture decoded = image::DecodePicture(bigPath);
    const image::PictureConverter converter(std::move(decoded.image));
    if (!converter.Convert({.size = size, .effort = image::Effort::Preview})) std::abort();
  });
  const double floor = MedianSeconds(9, [&] {
    QImageReader reader(big);
    const QImage picture = reader.read();
    const QImage scaled =
        picture.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) std::abort();
  });
  image::DecodedPicture decoded = image::DecodePicture(bigPath);
  const image::PictureConverter converter(std::move(decoded.image));
  // The reduced copies are made once, as in the dialog; then each change converts again.
  if (!converter.Convert({.size = size, .effort = image::Effort::Preview})) return 1;
  bool dither = false;
  const double change = MedianSeconds(51, [&] {
    dither = !dither;
    if (!converter.Convert({.size = size, .dither = dither, .effort = image::Effort::Preview}))
      std::abort();
  });
  const double save = MedianSeconds(9, [&] {
    if (!converter.Convert({.size = size})) std::abort();
  });
  QImage full(128, 96, QImage::Format_RGB32);
  const QImage reference(file("scaled0.png"));
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x)
      full.setPixel(x, y, reference.pixel(x % 112, y));
  const double quantise = MedianSeconds(51, [&] {
    if (!image::QuantiseSpray(full, true, image::Effort::Preview)) std::abort();
  });
  const double quantiseBest = MedianSeconds(9, [&] {
    if (!image::QuantiseSpray(full, true)) std::abort();
  });

  // A 12-megapixel camera photo, until the preview is ready, beside libjpeg's own djpeg
  // decoding the same file at the same scale.
  const QString camera = file("camera.jpg");
  if (!CameraLike(4000, 3000, 12345).save(camera, "jpeg", 92)) return 1;
  const std::string cameraPath = camera.toStdString();
  const qint64 cameraBytes = QFileInfo(camera).size();
  int reduction = 1;
  const double cameraImport = MedianSeconds(9, [&] {
    image::DecodedPicture decoded = image::DecodePicture(cameraPath);
    reduction = decoded.reduction;
    const image::PictureConverter converter(std::move(decoded.image));
    if (!converter.Convert({.size = size, .effort = image::Effort::Preview})) std::abort();
  });
  const std::string djpeg = QStandardPaths::findExecutable("djpeg").toStdString();
  const double cameraFloor =
      djpeg.empty() ? 0
                    : MedianRunSeconds(9, {djpeg, "-scale", "1/" + std::to_string(reduction),
                                           "-outfile", "/dev/null", cameraPath});
  const double cameraRatio = cameraFloor > 0 ? cameraImport / cameraFloor : 0;
  const bool cameraHolds = cameraFloor > 0 && cameraRatio <= 2 && cameraBytes >= 4'000'000;
  allHold = allHold && cameraHolds;

  const double ratio = import / floor;
  allHold = allHold && ratio <= 1.5;
  std::printf("\n## Speed (medians)\n\n| what | time | floor | ratio | goal | holds |\n"
              "|---|---|---|---|---|---|\n");
  std::printf("| importing a 4000 x 3000 JPEG until the %d x %d preview is ready | %s | decoding "
              "it and scaling it with Qt: %s | %.2fx | at most 1.5x | %s |\n",
              size.width, size.height, Ms(import).c_str(), Ms(floor).c_str(), ratio,
              ratio <= 1.5 ? "yes" : "no");
  std::printf("| importing a 12-megapixel camera-like JPEG (%.1f MB) until the %d x %d preview is "
              "ready | %s | djpeg -scale 1/%d of the same file: %s | %.2fx | at most 2x | %s |\n",
              cameraBytes / 1e6, size.width, size.height, Ms(cameraImport).c_str(), reduction,
              djpeg.empty() ? "djpeg not installed" : Ms(cameraFloor).c_str(), cameraRatio,
              cameraHolds ? "yes" : "no");
  std::printf("%s", memoryRows.c_str());
  std::printf("| a changed choice: the preview converted again | %s | | | within a frame "
              "(16.7 ms) | %s |\n",
              Ms(change).c_str(), change < 1.0 / 60 ? "yes" : "no");
  std::printf("| quantising 12,288 pixels (128 x 96) for the preview, dithered | %s | | | well "
              "within a frame | %s |\n",
              Ms(quantise).c_str(), quantise < 1.0 / 120 ? "yes" : "no");
  std::printf("| the same with the best effort (the saved spray) | %s | | | | |\n",
              Ms(quantiseBest).c_str());
  std::printf("| converting the spray that is saved, from the decoded picture | %s | | | | |\n",
              Ms(save).c_str());
  return allHold ? 0 : 1;
}
