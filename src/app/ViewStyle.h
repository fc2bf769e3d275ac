#pragma once

// View styles of the three list views, with the codes the settings file stores.
enum class ViewStyle { Report = 1, LargeIcons = 2, List = 3, SmallIcons = 4 };

// A stored code; anything unknown reads as large icons.
constexpr ViewStyle ViewStyleFromCode(int code)
{
    return (code >= 1 && code <= 4) ? static_cast<ViewStyle>(code) : ViewStyle::LargeIcons;
}

constexpr int ViewStyleCode(ViewStyle style)
{
    return static_cast<int>(style);
}
