// Renders the scanned pages the scan tests read, from the descriptions in
// tests/scan/pages: a clean page, one rotated by 1°, a noisy one, a faint one
// on unevenly lit paper, one in two columns, a two-page TIFF, a JPEG, PDFs
// with and without a text layer, and the bad inputs (a blank page, a letter
// that is no deed, a 20,000-pixel image, a 500-page PDF, a PDF locked by a
// password, a damaged PDF).
//
//   quorvel_make_test_pages SOURCE_DIR OUT_DIR
//   quorvel_make_test_pages --text FILE.txt --skew DEG --noise SIGMA --seed N -o PAGE.png
//
// The second form renders one page of any text (the corpus measurement uses
// it); it never writes beside the source.
#include <leptonica/allheaders.h>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr int kPageWidth = 2550;  // 8.5 inches
constexpr int kMargin = 240;

QString readText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    std::exit(1);
  }
  return QString::fromUtf8(f.readAll()).trimmed();
}

QFont pageFont(int pixels, bool sans) {
  QFont font(sans ? QStringLiteral("DejaVu Sans") : QStringLiteral("Liberation Serif"));
  font.setPixelSize(pixels);
  return font;
}

// The text on a page as tall as it needs, black on white: its first
// paragraph (the heading) across the page, the rest in `columns` columns of
// about equal length.
QImage typeset(const QString& text, int columns, bool sans = false, int pixels = 50, int minHeight = 0) {
  const QFont font = pageFont(pixels, sans);
  const int gap = 200;
  const int full = kPageWidth - 2 * kMargin;
  const int width = (full - (columns - 1) * gap) / columns;
  QString heading, body = text;
  if (columns > 1) {
    const qsizetype cut = text.indexOf(QStringLiteral("\n\n"));
    heading = text.left(cut);
    body = text.mid(cut + 2).trimmed();
  }
  QImage probe(10, 10, QImage::Format_Grayscale8);
  QPainter measure(&probe);
  measure.setFont(font);
  const auto height = [&](const QString& t, int w) {
    return t.isEmpty() ? 0 : measure.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, t).height();
  };
  const int headingHeight = heading.isEmpty() ? 0 : height(heading, full) + pixels;
  const int columnHeight = height(body, width) / columns + 2 * pixels;
  // Each column but the last takes the longest run of whole words that fits.
  QStringList parts;
  QString rest = body;
  for (int c = 0; c < columns && !rest.isEmpty(); ++c) {
    QString part = rest;
    if (c + 1 < columns) {
      QString fit;
      for (const QString& w : rest.split(QLatin1Char(' '))) {
        const QString next = fit.isEmpty() ? w : fit + QLatin1Char(' ') + w;
        if (height(next, width) > columnHeight) break;
        fit = next;
      }
      part = fit;
    }
    parts << part;
    rest = rest.mid(part.size()).trimmed();
  }
  measure.end();
  QImage page(kPageWidth, std::max(headingHeight + columnHeight + 2 * kMargin, minHeight), QImage::Format_Grayscale8);
  page.fill(255);
  page.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254));
  page.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254));
  QPainter p(&page);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font);
  if (!heading.isEmpty()) p.drawText(QRect(kMargin, kMargin, full, headingHeight), Qt::TextWordWrap, heading);
  for (int c = 0; c < static_cast<int>(parts.size()); ++c) {
    p.drawText(QRect(kMargin + c * (width + gap), kMargin + headingHeight, width, columnHeight), Qt::TextWordWrap,
               parts[c]);
  }
  return page;
}

QImage rotated(const QImage& src, double degrees) {
  QImage out(src.size(), QImage::Format_Grayscale8);
  out.fill(255);
  out.setDotsPerMeterX(src.dotsPerMeterX());
  out.setDotsPerMeterY(src.dotsPerMeterY());
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.translate(src.width() / 2.0, src.height() / 2.0);
  p.rotate(degrees);
  p.translate(-src.width() / 2.0, -src.height() / 2.0);
  p.drawImage(0, 0, src);
  return out;
}

// A poor copy: grain over every pixel and specks of toner.
void addNoise(QImage& img, double sigma, unsigned seed) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> grain(0, sigma);
  std::uniform_real_distribution<double> u(0, 1);
  for (int y = 0; y < img.height(); ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < img.width(); ++x) {
      line[x] = static_cast<uchar>(std::clamp(line[x] + grain(rng), 0.0, 255.0));
    }
  }
  const int specks = img.width() * img.height() / 4000;
  for (int i = 0; i < specks; ++i) {
    const int x = static_cast<int>(u(rng) * (img.width() - 3)), y = static_cast<int>(u(rng) * (img.height() - 3));
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) img.scanLine(y + dy)[x + dx] = 40;
    }
  }
}

// Grey ink on grey paper, lit more on the left than on the right.
void fade(QImage& img) {
  for (int y = 0; y < img.height(); ++y) {
    uchar* line = img.scanLine(y);
    for (int x = 0; x < img.width(); ++x) {
      const double paper = 212 - 30.0 * x / img.width();
      const double ink = paper - 62;
      line[x] = static_cast<uchar>(std::lround(ink + (paper - ink) * line[x] / 255.0));
    }
  }
}

void save(const QImage& img, const QString& path, const char* format = nullptr, int quality = -1) {
  if (!img.save(path, format, quality)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

PIX* pixOf(const QImage& img) {
  PIX* pix = pixCreate(img.width(), img.height(), 8);
  for (int y = 0; y < img.height(); ++y) {
    l_uint32* line = pixGetData(pix) + static_cast<ptrdiff_t>(y) * pixGetWpl(pix);
    const uchar* in = img.constScanLine(y);
    for (int x = 0; x < img.width(); ++x) SET_DATA_BYTE(line, x, in[x]);
  }
  pixSetResolution(pix, kDpi, kDpi);
  return pix;
}

void saveTiff(const std::vector<QImage>& pages, const QString& path) {
  const QByteArray file = QFile::encodeName(path);
  for (size_t i = 0; i < pages.size(); ++i) {
    PIX* pix = pixOf(pages[i]);
    pixWriteTiff(file.constData(), pix, IFF_TIFF_ZIP, i == 0 ? "w" : "a");
    pixDestroy(&pix);
  }
}

// A PDF of the page pictures alone, as a scanner makes it.
void saveScannedPdf(const QImage& page, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setResolution(kDpi);
  pdf.setPageSize(QPageSize(QPageSize::Letter));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&pdf);
  p.drawImage(QRect(0, 0, page.width(), page.height()), page);
}

// A PDF whose words are text, as a word processor writes it.
void saveTextPdf(const QString& text, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setResolution(kDpi);
  pdf.setPageSize(QPageSize(QPageSize::Letter));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&pdf);
  p.setFont(pageFont(50, false));
  p.drawText(QRect(kMargin, kMargin, kPageWidth - 2 * kMargin, 3000), Qt::TextWordWrap, text);
}

// A PDF written object by object, with a true cross-reference table.
class RawPdf {
 public:
  int add(const QByteArray& object) {
    objects_.push_back(object);
    return static_cast<int>(objects_.size());
  }
  void set(int id, const QByteArray& object) { objects_[static_cast<size_t>(id - 1)] = object; }
  QByteArray bytes(const QByteArray& trailerExtra) const {
    QByteArray out = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < objects_.size(); ++i) {
      offsets.push_back(out.size());
      out += QByteArray::number(static_cast<int>(i + 1)) + " 0 obj\n" + objects_[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(static_cast<int>(objects_.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(static_cast<int>(objects_.size() + 1)) + " /Root 1 0 R " +
           trailerExtra + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
  }

 private:
  std::vector<QByteArray> objects_;
};

void writeBytes(const QByteArray& bytes, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// `count` empty letter pages.
QByteArray emptyPages(int count) {
  RawPdf pdf;
  const int catalog = pdf.add("");
  const int pages = pdf.add("");
  QByteArray kids;
  for (int i = 0; i < count; ++i) {
    kids += QByteArray::number(
                pdf.add("<< /Type /Page /Parent " + QByteArray::number(pages) + " 0 R /MediaBox [0 0 612 792] >>")) +
            " 0 R ";
  }
  pdf.set(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R >>");
  pdf.set(pages, "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(count) + " >>");
  return pdf.bytes("");
}

// One page behind the standard security handler with a user password that
// nobody knows: the keys below match no password at all.
QByteArray lockedPdf() {
  const QByteArray key32 = QByteArray(32, '\x5a').toHex(), other32 = QByteArray(32, '\x3c').toHex();
  const QByteArray id = QByteArray(16, '\x11').toHex();
  RawPdf body;
  body.add("<< /Type /Catalog /Pages 2 0 R >>");
  body.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  body.add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
  const int encrypt = body.add("<< /Filter /Standard /V 1 /R 2 /O <" + other32 + "> /U <" + key32 + "> /P -44 >>");
  return body.bytes("/Encrypt " + QByteArray::number(encrypt) + " 0 R /ID [<" + id + "> <" + id + ">]");
}

void makeAll(const QString& source, const QString& out) {
  const QString harrow = readText(source + "/harrow_creek.txt");
  const QString millbrook = readText(source + "/millbrook.txt");
  const QString letter = readText(source + "/letter.txt");

  const QImage clean = typeset(harrow, 1);
  save(clean, out + "/clean.png");
  save(rotated(clean, 1.0), out + "/rotated.png");
  QImage noisy = rotated(clean, -0.4);
  addNoise(noisy, 38, 7);
  save(noisy, out + "/noisy.png");
  QImage faint = clean;
  fade(faint);
  save(faint, out + "/faint.png");
  save(typeset(millbrook, 2, true, 42), out + "/columns.png");
  QImage photo = clean;
  addNoise(photo, 10, 11);
  save(photo, out + "/photo.jpg", "JPEG", 80);

  // A deed over two pages, cut after its third course.
  const qsizetype cut = harrow.indexOf(QStringLiteral("thence North 87"));
  saveTiff({typeset(harrow.left(cut).trimmed(), 1), rotated(typeset(harrow.mid(cut), 1), 0.5)}, out + "/pages.tif");

  saveScannedPdf(typeset(harrow, 1, false, 50, 3300), out + "/scanned.pdf");
  saveTextPdf(harrow, out + "/text.pdf");

  QImage blank(kPageWidth, 1200, QImage::Format_Grayscale8);
  blank.fill(255);
  addNoise(blank, 6, 3);
  save(blank, out + "/blank.png");
  save(typeset(letter, 1), out + "/letter.png");

  QImage huge(20000, 20000, QImage::Format_Mono);
  huge.fill(1);
  save(huge, out + "/huge.png");
  writeBytes(emptyPages(500), out + "/many.pdf");
  writeBytes(lockedPdf(), out + "/locked.pdf");
  // A PDF cut off after its first object: no cross-reference, no pages.
  writeBytes(emptyPages(1).left(60), out + "/damaged.pdf");
  // Not a picture and not a PDF.
  writeBytes("Lot 7 is described in the deed book.\n", out + "/notes.png");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3) {
    makeAll(args[1], args[2]);
    return 0;
  }
  QString text, output;
  double skew = 0, noise = 0;
  unsigned seed = 1;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--text")) text = readText(args[i + 1]);
    if (args[i] == QLatin1String("--skew")) skew = args[i + 1].toDouble();
    if (args[i] == QLatin1String("--noise")) noise = args[i + 1].toDouble();
    if (args[i] == QLatin1String("--seed")) seed = args[i + 1].toUInt();
    if (args[i] == QLatin1String("-o")) output = args[i + 1];
  }
  if (text.isEmpty() || output.isEmpty()) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR | --text FILE [--skew DEG] [--noise SIGMA] -o PAGE.png\n",
                 argv[0]);
    return 2;
  }
  QImage page = rotated(typeset(text, 1), skew);
  if (noise > 0) addNoise(page, noise, seed);
  save(page, output);
  return 0;
}
