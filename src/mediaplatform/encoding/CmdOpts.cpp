#include "mediaplatform/encoding/CmdOpts.h"

CCmdOpts::CCmdOpts(const QString& tool)
    : m_tool(tool)
{
}

void CCmdOpts::Add(int, const QString& option)
{
    m_args << option;
}

void CCmdOpts::Add(int, const QString& option, const QString& value)
{
    m_args << option << value;
}

void CCmdOpts::AddAll(const QStringList& arguments)
{
    m_args << arguments;
}

QStringList CCmdOpts::Arguments() const
{
    QStringList args = m_args;
    if (!m_source.isEmpty())
        args << m_source;
    return args;
}

qfu::ToolCommand CCmdOpts::ToCommand() const
{
    qfu::ToolCommand command;
    command.program = m_tool;
    command.arguments = Arguments();
    return command;
}

QString CCmdOpts::ToString() const
{
    return ToCommand().toDisplayString();
}
