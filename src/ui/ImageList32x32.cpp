#include "ImageList32x32.h"

#include "Artwork.h"

#include <QFile>

namespace ImageList32x32 {

QIcon Image(int index)
{
    static const char *const Paths[] = {Artwork::CategoryEmpty, Artwork::Category,
                                        Artwork::CategoryFavourite, Artwork::Tender};
    // Loaded once: item views ask for the decoration of every painted row.
    static QIcon icons[4];
    static bool loaded[4] = {};
    if (index < 0 || index > 3)
        return {};
    if (!loaded[index]) {
        loaded[index] = true;
        if (QFile::exists(QString::fromLatin1(Paths[index])))
            icons[index] = QIcon(QString::fromLatin1(Paths[index]));
    }
    return icons[index];
}

} // namespace ImageList32x32
