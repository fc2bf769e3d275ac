#pragma once

#include <QIcon>

// The four 32x32 pictures shared by the browsing lists and the detail windows, by their index.
namespace ImageList32x32 {

enum Index {
    CategoryEmpty = 0,     // category without open tenders
    Category = 1,          // category with open tenders
    CategoryFavourite = 2, // favourite category with open tenders
    Tender = 3,
};

// A null icon for an index outside 0..3 or while the artwork is not in the resources yet.
QIcon Image(int index);

} // namespace ImageList32x32
