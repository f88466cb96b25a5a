#pragma once
// An installation folder for skin tests: skins/<file>.xml written by the test
// and plain coloured bitmaps wherever the test puts them.

#include "support/TestEnv.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace skintest {

class AppFolder {
public:
    AppFolder()
        : m_root(qfutest::freshDir(QStringLiteral("app")))
    {
        QDir(m_root).mkpath(QStringLiteral("skins"));
    }
    QString root() const { return m_root; }
    QString path(const QString& relative) const { return m_root + QLatin1Char('/') + relative; }

    void writeSkin(const QString& name, const QByteArray& xml) const
    {
        QFile f(path(QStringLiteral("skins/") + name));
        f.open(QIODevice::WriteOnly);
        f.write(xml);
    }
    // A bitmap of one colour at skins/<relative>.
    void writeBitmap(const QString& relative, QSize size, const QColor& colour = Qt::gray) const
    {
        const QString file = path(QStringLiteral("skins/") + relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(file);
    }

private:
    QString m_root;
};

} // namespace skintest
