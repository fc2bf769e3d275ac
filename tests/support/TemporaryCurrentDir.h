#pragma once

#include "ReplyCache.h"

#include <QDir>
#include <QTemporaryDir>

// Runs a test inside a fresh temporary directory with an empty reply cache, since the cache (and
// the settings file) live under the current directory. The previous directory comes back at the
// end of the scope.
class TemporaryCurrentDir
{
public:
    TemporaryCurrentDir() : previous(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
        QDir().mkdir(QString::fromLatin1(ReplyCache::Directory));
    }
    ~TemporaryCurrentDir() { QDir::setCurrent(previous); }
    TemporaryCurrentDir(const TemporaryCurrentDir &) = delete;
    TemporaryCurrentDir &operator=(const TemporaryCurrentDir &) = delete;

    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    QString previous;
};
