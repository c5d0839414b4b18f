// quorvel-manual: makes the user manual, a PDF, from its Markdown source.
//
//   quorvel-manual SOURCE.md OUTPUT.pdf
//
// A line that is exactly "{{sample N}}", "{{map N}}" or "{{report N}}" is
// replaced by demonstration sample N's rows as a table, its map as the window
// draws it, or what quorvel-cli's report prints for it; so the worked
// examples always show what the program does.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "cli/cli.h"
#include "cli/cli_plot.h"
#include "io/samples.h"
#include "qt/cp1252.h"

namespace {

using quorvel::cli::Document;

// Goes through quorvel-cli's own loader with its demo option set, so the report and the map are
// made from the same document the tool would use; sampleTable reads the rows directly instead.
Document sampleDocument(int n) {
  quorvel::cli::Options options;
  options.demo = n;
  return quorvel::cli::loadDocument(options);
}

// Builds a Markdown pipe table for setMarkdown to lay out. The number must be one demoSample
// knows, since the result is dereferenced at once; main's directive pattern admits 1 to 6 only.
QString sampleTable(int n) {
  const quorvel::DemoSample* sample = quorvel::demoSample(n);
  QString out = QStringLiteral("| Row | NS | Deg | Min | Sec | EW | Distance | Chord | Radius | LR | Tag |\n");
  out += QStringLiteral("|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (size_t r = 0; r < sample->rows.size(); ++r) {
    out += QStringLiteral("| %1 |").arg(r + 1);
    // Fields count from 1 and fill the ten columns after Row, so the header, the rule line and
    // this bound have to change together.
    for (int k = 1; k <= 10; ++k) {
      const QString cell = quorvel::fromCp1252(sample->rows[r].field(k));
      // An empty field becomes a no-break space, so that its cell still holds a character.
      out += QLatin1Char(' ') + (cell.isEmpty() ? QString(QChar(0x00A0)) : cell) + QStringLiteral(" |");
    }
    out += QLatin1Char('\n');
  }
  return out;
}

QString sampleReport(int n) {
  Document doc = sampleDocument(n);
  std::ostringstream out, problems;  // the samples have none
  quorvel::cli::runReport(doc, out, problems);
  return QStringLiteral("```\n") + QString::fromStdString(out.str()) + QStringLiteral("```\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which picks its platform when constructed; a value
  // already set by the caller wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt is shown the program name only, while argc keeps the real count for the check below.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  if (argc != 3) {
    std::cerr << "usage: quorvel-manual SOURCE.md OUTPUT.pdf\n";
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::cerr << "quorvel-manual: cannot read " << argv[1] << '\n';
    return 2;
  }
  const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));

  // Trailing white space is allowed, which also covers the carriage return left by splitting a
  // CRLF file. Anything else, such as {{map 7}}, stays in the text as it stands.
  static const QRegularExpression directive(QStringLiteral(R"(^\{\{(sample|map|report) ([1-6])\}\}\s*$)"));
  std::map<QString, QImage> maps;
  QString markdown;
  for (const QString& line : lines) {
    const QRegularExpressionMatch m = directive.match(line);
    if (!m.hasMatch()) {
      markdown += line + QLatin1Char('\n');
      continue;
    }
    const int n = m.captured(2).toInt();
    if (m.captured(1) == QLatin1String("sample")) {
      markdown += sampleTable(n);
    } else if (m.captured(1) == QLatin1String("report")) {
      markdown += sampleReport(n);
    } else {
      // This name ties the Markdown image to the picture registered under it after setMarkdown, so
      // both must use the same string.
      const QString name = QStringLiteral("demo%1.png").arg(n);
      Document doc = sampleDocument(n);
      std::ostringstream ignored;
      maps[name] = quorvel::cli::renderPlot(doc, 2 * quorvel::kMapBoxPixels, ignored);
      markdown += QStringLiteral("![The map of Demo Sample %1](%2)\n").arg(n).arg(name);
    }
  }

  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
  document.setMarkdown(markdown);
  // After the text: setting it clears the resources.
  for (const auto& [name, image] : maps) document.addResource(QTextDocument::ImageResource, QUrl(name), image);

  // The maps at a third of the text width, whatever their pixels.
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      // Starting from the fragment's own format keeps the image's name; only its size changes.
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      image.setWidth(260);
      image.setHeight(260);
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      // Moving with the anchor kept selects the fragment, so the new format replaces that of the
      // image alone.
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
  }

  QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
  pdf.setTitle(QStringLiteral("Quorvel Deed Plotter Manual"));
  pdf.setCreator(QStringLiteral("quorvel-manual"));
  // Set before printing, because print fits the text to the writer's page.
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                QPageLayout::Millimeter));
  document.print(&pdf);
  return 0;
}
