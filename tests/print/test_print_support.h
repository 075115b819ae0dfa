// What the print tests share: the private CUPS queue that script/test
// starts (every job of its default queue is filed, unchanged, into one PDF
// file), and poppler-utils to read the PDFs back.
#pragma once

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

#include "freshsession.h"
#include "platform/messagebox.h"
#include "print/printersetup.h"
#include "resources/language.h"

namespace vornak::test {

inline QString RunProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PageCount(const QString& pdf) {
    const QString info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The text of the PDF with its layout kept: one text line per printed
// line, characters placed by their position on the page; pages end in a
// form feed.
inline QString PdfText(const QString& pdf) {
    return RunProgram(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The file the private queue writes, or empty when no private CUPS server
// runs (then the CUPS tests skip).
inline QString QueueOutputFile() {
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        return {};
    return qEnvironmentVariable("VORNAK_TEST_PDF_FILE");
}

// Lines of the queue's job list: "completed" (finished, cancelled or
// aborted), "not-completed" or "all".
inline int QueueJobCount(const QString& which) {
    const QString out =
        RunProgram(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o")});
    return int(out.split('\n', Qt::SkipEmptyParts).size());
}

// Waits until the queue has no job left to do; false after a minute.
inline bool WaitForIdleQueue() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (QueueJobCount(QStringLiteral("not-completed")) == 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

// Page n of m carries the footer line: program, the enzyme of the sample
// laboratories, today's date and the page number.
// The footer of page n of m in the current language: the page number, the
// program, the enzyme and today's date in that language's form.
inline void ExpectFooter(const QString& pageText, int n, int m) {
    const bool english = CurrentLanguage() == Language::English;
    const QString number =
        (english ? QStringLiteral("page %1 of %2") : QStringLiteral("página %1 de %2"))
            .arg(n)
            .arg(m);
    QString footer;
    for (const QString& line : pageText.split('\n'))
        if (line.contains(number))
            footer = line;
    ASSERT_FALSE(footer.isEmpty()) << number.toStdString() << " not in:\n"
                                   << pageText.toStdString();
    // The English month by name, from Qt's C locale rather than our table.
    const QString today =
        english ? QLocale::c().toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))
                : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& part : {QStringLiteral("Vornak"), QStringLiteral("PH/37-204-102"), today})
        EXPECT_TRUE(footer.contains(part))
            << part.toStdString() << " not in " << footer.toStdString();
}

// Takes every message box instead of showing it, for the life of the
// object, and answers Aceptar.
class MessageLog {
  public:
    MessageLog() = default;
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    const std::vector<Message>& messages() const { return log_; }

  private:
    std::vector<Message> log_;
    const ScopedMessageBoxAnswer standIn_{[this](QWidget*, const Message& message) {
        log_.push_back(message);
        return MsgAnswer::Ok;
    }};
};

// Tests that print on the session's printer start from no choice made.
using FreshPrinterChoice = FreshSession<&ForgetSessionPrinterChoice>;

inline QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace vornak::test
