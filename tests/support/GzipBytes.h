#pragma once

#include <QByteArray>

// Content gzip-compressed in memory at level 6, as a cache file holds it.
QByteArray GzipBytes(const QByteArray &content);
