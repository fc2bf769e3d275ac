#pragma once

// Resource paths of the program's own pictures (SVG, crisp at any scale).
namespace Artwork {
inline constexpr const char *Connect = ":/images/connect.svg";            // server drum, green tick
inline constexpr const char *Disconnect = ":/images/disconnect.svg";      // server drum, red cross
inline constexpr const char *Sample = ":/images/sample.svg";              // page with a and A
inline constexpr const char *Entries = ":/images/entries.svg";            // page with a pen
inline constexpr const char *Settings = ":/images/settings.svg";          // window with cog wheels
inline constexpr const char *CloseProgram = ":/images/close-program.svg"; // dark window, spark
inline constexpr const char *CategoryEmpty = ":/images/category-empty.svg";         // grey folder
inline constexpr const char *Category = ":/images/category.svg";                    // yellow folder
inline constexpr const char *CategoryFavourite = ":/images/category-favourite.svg"; // purple
inline constexpr const char *Tender = ":/images/tender.svg";                        // written page
inline constexpr const char *ProxyTip = ":/images/proxy-tip.svg";     // ? in a yellow circle
inline constexpr const char *HelpPage = ":/images/help-page.svg";     // sheet, red question marks
inline constexpr const char *LoginEmblem = ":/images/login.svg";      // emblem of the login box
inline constexpr const char *PanelClose = ":/images/panel-close.svg"; // small close cross
inline constexpr const char *Minimise = ":/images/minimise.svg";
inline constexpr const char *Restore = ":/images/restore.svg";
} // namespace Artwork
