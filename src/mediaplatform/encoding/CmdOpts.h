#pragma once
// Option builders for the command-line tools of the encode runs. A builder
// holds the tool (a program name looked up on PATH, or a path) and its
// arguments in the order they were added; it becomes an argument vector for
// the tool runner, never a shell string, so a value with blanks, quotes or
// shell characters reaches the tool as one argument exactly as given.
//
// Add(0, option) and Add(0, option, value) append in call order; the first
// argument is kept for the callers' shape and has no meaning here.
// SetSourceFile(path) names the tool's main input, which goes last.

#include "platform/process/ToolRunner.h"

#include <QString>
#include <QStringList>

class CCmdOpts {
public:
    explicit CCmdOpts(const QString& tool = {});
    virtual ~CCmdOpts() = default;

    void SetTool(const QString& tool) { m_tool = tool; }
    QString GetTool() const { return m_tool; }

    void Add(int reserved, const QString& option);
    void Add(int reserved, const QString& option, const QString& value);
    // Appends a list as it is (several options at once).
    void AddAll(const QStringList& arguments);
    void SetSourceFile(const QString& path) { m_source = path; }
    QString GetSourceFile() const { return m_source; }

    // The arguments: everything added, then the source file when set.
    QStringList Arguments() const;
    // The command for the tool runner (program, arguments; the rest of the
    // command left at its defaults for the caller to fill in).
    qfu::ToolCommand ToCommand() const;
    // The command line for the log, arguments quoted where needed.
    QString ToString() const;

private:
    QString m_tool;
    QStringList m_args;
    QString m_source;
};

// genisoimage, the ISO 9660 / UDF image maker of the DVD runs.
class CMkisoOpts : public CCmdOpts {
public:
    CMkisoOpts()
        : CCmdOpts(QStringLiteral("genisoimage"))
    {
    }
};

// ffmpeg, the encoder and multiplexer.
class CFFMpegOpts : public CCmdOpts {
public:
    CFFMpegOpts()
        : CCmdOpts(QStringLiteral("ffmpeg"))
    {
    }
};
