// Lays out the user guide from its Markdown source and writes it as the PDF the program opens:
//
//   guide_pdf <guide.md> <PunchwellGuide.pdf>
//
// Run by the build on Qt's offscreen platform. The pictures the source names are read from the
// source's folder; a picture that cannot be read, or a source without headings, stops the
// build with a message. The page after the title holds the contents: the source's first "##"
// heading, with nothing under it, is filled with the parts and sections and their pages.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextStream>
#include <QTextTable>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kDotsPerInch = 96;  // the document's units are pixels of a 96 dpi screen
constexpr double kPictureScale = 0.85;
constexpr double kFooterHeight = 28;
const QString kTitle = QStringLiteral("Punchwell User Guide");
const QString kContents = QStringLiteral("Contents");

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

QFont BodyFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    // Plain glyphs, no ligatures: the text taken out of the PDF reads as it was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A heading of the guide and the page it starts on.
struct Heading {
    int level = 0;
    QString text;
    int page = 0;
};

// The guide laid out on pages of `page` (in the units of `device`), its contents filled with
// `contents`. Every change is made before the pages are set: the text layout lays a long
// document out in steps, and a change made between two steps leaves the blocks after it
// unlaid.
class GuideDocument {
public:
    GuideDocument(const QString& markdown, const QString& pictureFolder, const QSizeF& page,
                  QPaintDevice* device, const std::vector<Heading>& contents)
        : page_(page) {
        doc_.setDefaultFont(BodyFont());
        doc_.setDocumentMargin(0);
        doc_.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
        ok_ = LoadPictures(pictureFolder);
        DressHeadings();
        DressTables();
        contentsFound_ = FillContents(contents);
        doc_.documentLayout()->setPaintDevice(device);
        doc_.setPageSize(page_);
        pages_ = doc_.pageCount();  // the whole layout, done here
    }

    bool Ok() const { return ok_; }
    bool ContentsFound() const { return contentsFound_; }
    QTextDocument& Doc() { return doc_; }
    int PageCount() const { return pages_; }

    // The headings of levels 1 and 2 but the title and the contents, with their pages.
    std::vector<Heading> Headings() {
        std::vector<Heading> found;
        QAbstractTextDocumentLayout* layout = doc_.documentLayout();
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            const QString text = b.text().trimmed();
            if (level < 1 || level > 2 || text == kContents || text == kTitle) {
                continue;
            }
            const double top = layout->blockBoundingRect(b).top();
            found.push_back({level, text, static_cast<int>(top / page_.height()) + 1});
        }
        return found;
    }

private:
    // Fills the contents section with `entries`: one line each, its page at the right edge.
    bool FillContents(const std::vector<Heading>& entries) {
        QTextBlock contents;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() == 2 && b.text().trimmed() == kContents) {
                contents = b;
                break;
            }
        }
        if (!contents.isValid()) {
            return false;
        }
        QTextCursor cursor(contents);
        cursor.movePosition(QTextCursor::EndOfBlock);
        for (const Heading& h : entries) {
            QTextBlockFormat line;
            line.setLeftMargin(h.level == 1 ? 0 : 18);
            line.setTopMargin(h.level == 1 ? 8 : 1);
            // Tab stops count from the block's own left edge; the page number ends a little
            // before the right edge, so that the line never wraps.
            line.setTabPositions(
                {QTextOption::Tab(page_.width() - line.leftMargin() - 2, QTextOption::RightTab)});
            QTextCharFormat text;
            text.setFont(BodyFont());
            text.setFontWeight(h.level == 1 ? QFont::Bold : QFont::Normal);
            cursor.insertBlock(line, text);
            cursor.insertText(h.text + QLatin1Char('\t') + QString::number(h.page));
        }
        return true;
    }

    bool LoadPictures(const QString& folder) {
        struct Picture {
            int position = 0;
            int length = 0;
            QTextImageFormat format;
        };
        std::vector<Picture> pictures;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().isImageFormat()) {
                    pictures.push_back({f.position(), f.length(), f.charFormat().toImageFormat()});
                }
            }
        }
        bool ok = true;
        for (Picture& p : pictures) {
            const QString name = p.format.name();
            QImage image(QDir(folder).filePath(name));
            if (image.isNull()) {
                Err() << "guide_pdf: cannot read the picture " << name << "\n";
                ok = false;
                continue;
            }
            // A thin frame sets the window off from the page, whatever its own border.
            image = image.convertToFormat(QImage::Format_RGB32);
            {
                QPainter frame(&image);
                frame.setPen(QColor(0x80, 0x80, 0x80));
                frame.drawRect(image.rect().adjusted(0, 0, -1, -1));
            }
            doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
            const double width = std::min(image.width() * kPictureScale, page_.width());
            p.format.setWidth(width);
            p.format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&doc_);
            cursor.setPosition(p.position);
            cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
            cursor.setCharFormat(p.format);
            // A picture alone in its paragraph stands in the middle, with room around it.
            if (cursor.block().text().trimmed().size() == 1) {
                QTextBlockFormat block = cursor.blockFormat();
                block.setAlignment(Qt::AlignHCenter);
                block.setTopMargin(6);
                block.setBottomMargin(10);
                cursor.setBlockFormat(block);
            }
        }
        return ok;
    }

    void DressHeadings() {
        bool first = true;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            if (level < 1) {
                continue;
            }
            QTextCursor cursor(b);
            QTextBlockFormat block = b.blockFormat();
            static constexpr double kSizes[] = {22, 15, 12, 10.5, 10, 10};
            static constexpr double kAbove[] = {0, 18, 12, 8, 6, 6};
            block.setTopMargin(kAbove[level - 1]);
            block.setBottomMargin(level == 1 ? 14 : 6);
            // Each part begins on a page of its own, and so do the contents.
            if ((level == 1 && !first) || (level == 2 && b.text().trimmed() == kContents)) {
                block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            }
            first = false;
            cursor.setBlockFormat(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat text;
            text.setFont(BodyFont());
            text.setFontPointSize(kSizes[level - 1]);
            text.setFontWeight(QFont::Bold);
            text.setForeground(QColor(0x23, 0x3a, 0x5e));
            cursor.setCharFormat(text);
        }
    }

    void DressTables() {
        std::vector<QTextFrame*> frames{doc_.rootFrame()};
        while (!frames.empty()) {
            QTextFrame* frame = frames.back();
            frames.pop_back();
            for (QTextFrame* child : frame->childFrames()) {
                frames.push_back(child);
            }
            if (auto* table = qobject_cast<QTextTable*>(frame)) {
                QTextTableFormat format = table->format();
                format.setBorder(1);
                format.setBorderBrush(QColor(0xa0, 0xa0, 0xa0));
                format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setCellPadding(4);
                format.setCellSpacing(0);
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                format.setTopMargin(4);
                format.setBottomMargin(8);
                table->setFormat(format);
            }
        }
    }

    QTextDocument doc_;
    QSizeF page_;
    bool ok_ = false;
    bool contentsFound_ = false;
    int pages_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        Err() << "usage: guide_pdf <guide.md> <output.pdf>\n";
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        Err() << "guide_pdf: cannot read " << source << "\n";
        return 1;
    }
    const QString markdown = QString::fromUtf8(file.readAll());
    const QString pictures = QFileInfo(source).absolutePath();

    // Written to a file beside the output and renamed over it when whole, so that a failed run
    // never leaves a half-written guide for the build to take as made.
    const QString partial = output + QStringLiteral(".part");
    auto pdf = std::make_unique<QPdfWriter>(partial);
    pdf->setResolution(kDotsPerInch);
    pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(0.75, 0.7, 0.75, 0.6), QPageLayout::Inch));
    pdf->setTitle(kTitle);
    pdf->setCreator(QStringLiteral("Punchwell"));
    const QRectF body = pdf->pageLayout().paintRectPixels(kDotsPerInch);
    const QSizeF page(body.width(), body.height() - kFooterHeight);

    // The contents' pages are known once the guide is laid out with them: laid out with
    // placeholders first, then again with the pages found, until the pages stay.
    std::vector<Heading> headings;
    std::unique_ptr<GuideDocument> guide;
    bool settled = false;
    for (int round = 0; round < 4 && !settled; ++round) {
        guide = std::make_unique<GuideDocument>(markdown, pictures, page, pdf.get(), headings);
        if (!guide->Ok()) {
            return 1;
        }
        if (!guide->ContentsFound()) {
            Err() << "guide_pdf: the source has no \"## " << kContents << "\" heading\n";
            return 1;
        }
        const std::vector<Heading> found = guide->Headings();
        if (found.empty()) {
            Err() << "guide_pdf: the source has no headings\n";
            return 1;
        }
        settled =
            !headings.empty() && std::equal(found.begin(), found.end(), headings.begin(),
                                            headings.end(), [](const Heading& a, const Heading& b) {
                                                return a.text == b.text && a.page == b.page;
                                            });
        headings = found;
    }
    if (!settled) {
        Err() << "guide_pdf: the pages of the contents do not settle\n";
        return 1;
    }

    QPainter painter;
    if (!painter.begin(pdf.get())) {
        Err() << "guide_pdf: cannot write " << output << "\n";
        return 1;
    }
    const int pages = guide->PageCount();
    QFont footerFont = BodyFont();
    footerFont.setPointSizeF(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            pdf->newPage();
        }
        painter.save();
        painter.translate(0, -i * page.height());
        // Only this page's part: a line the layout moved on to the next page is drawn there
        // (the clip stops short of the next page's first row).
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height() - 1);
        painter.setClipRect(context.clip);
        guide->Doc().documentLayout()->draw(&painter, context);
        painter.restore();
        if (i > 0) {
            painter.setFont(footerFont);
            painter.setPen(QColor(0x60, 0x60, 0x60));
            const QRectF footer(0, body.height() - kFooterHeight / 2, page.width(),
                                kFooterHeight / 2);
            painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, kTitle);
            painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                             QStringLiteral("Page %1").arg(i + 1));
        }
    }
    if (!painter.end()) {
        Err() << "guide_pdf: cannot write " << output << "\n";
        return 1;
    }
    pdf.reset();
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        Err() << "guide_pdf: cannot write " << output << "\n";
        QFile::remove(partial);
        return 1;
    }
    return 0;
}
