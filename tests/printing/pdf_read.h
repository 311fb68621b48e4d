// Reading a printed PDF back with the poppler tools: its words with their places on the page,
// its title, and the time sheet's long rules among its words.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <string>
#include <vector>

namespace pw::test {

// A word of a PDF page and its box, in points from the page's top left.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double pageWidth = 0, pageHeight = 0;
    QString text;
};

// Every word of `pdf` with its box, as pdftotext gives them.
inline std::vector<PdfWord> PdfWords(const QString& pdftotext, const QString& pdf) {
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    PdfWord page;
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page.page;
            page.pageWidth = m.captured(1).toDouble();
            page.pageHeight = m.captured(2).toDouble();
            continue;
        }
        PdfWord w = page;
        w.xMin = m.captured(3).toDouble();
        w.yMin = m.captured(4).toDouble();
        w.xMax = m.captured(5).toDouble();
        w.yMax = m.captured(6).toDouble();
        w.text = m.captured(7);
        words.push_back(w);
    }
    return words;
}

// A long rule of the printed time sheet as it reads back: nothing but blanks, tabs and
// hyphens, with a run of 52 hyphens.
inline bool IsLongRule(const QString& text) {
    for (const QChar c : text) {
        if (c != QLatin1Char('-') && c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            return false;
        }
    }
    return text.contains(QString(52, QLatin1Char('-')));
}

// The title of `pdf` (in the PDF the print queue's PDF printer wrote, the job's name in the
// queue, which that printer puts in parentheses).
inline std::string PdfTitle(const QString& pdfinfo, const QString& pdf) {
    QProcess p;
    p.start(pdfinfo, {pdf});
    p.waitForFinished(30000);
    static const QRegularExpression title(QStringLiteral("^Title:[ \\t]*\\(?(.*?)\\)?[ \\t]*$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

}  // namespace pw::test
