#pragma once

// Resource paths of the program's own pictures: PNG files rendered from the SVG sources beside
// them (src/ui/images), each also at two and three times its size, which QIcon picks by itself on
// high-density screens.
namespace Artwork {
inline constexpr const char *Connect = ":/images/connect.png";            // server drum, green tick
inline constexpr const char *Disconnect = ":/images/disconnect.png";      // server drum, red cross
inline constexpr const char *Sample = ":/images/sample.png";              // page with a and A
inline constexpr const char *Entries = ":/images/entries.png";            // page with a pen
inline constexpr const char *Settings = ":/images/settings.png";          // window with cog wheels
inline constexpr const char *CloseProgram = ":/images/close-program.png"; // dark window, spark
inline constexpr const char *CategoryEmpty = ":/images/category-empty.png";         // grey folder
inline constexpr const char *Category = ":/images/category.png";                    // yellow folder
inline constexpr const char *CategoryFavourite = ":/images/category-favourite.png"; // purple
inline constexpr const char *Tender = ":/images/tender.png";                        // written page
inline constexpr const char *ProxyTip = ":/images/proxy-tip.png";     // ? in a yellow circle
inline constexpr const char *HelpPage = ":/images/help-page.png";     // sheet, red question marks
inline constexpr const char *LoginEmblem = ":/images/login.png";      // emblem of the login box
inline constexpr const char *PanelClose = ":/images/panel-close.png"; // small close cross
inline constexpr const char *Minimise = ":/images/minimise.png";
inline constexpr const char *Restore = ":/images/restore.png";
} // namespace Artwork
