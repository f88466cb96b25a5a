#pragma once
// What the fuzz targets share: the readers under test take file paths, so an
// input is written to a file in one temporary folder per process; the Qt
// objects some readers need exist once.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The folder every input file of this process lives in (made at first use,
// removed at exit).
QString workFolder();

// Writes the input to workFolder()/name and returns the path.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size);

// A QGuiApplication on the offscreen platform, made once (readers that load
// pictures need one).
void ensureGuiApplication();

} // namespace fuzz
