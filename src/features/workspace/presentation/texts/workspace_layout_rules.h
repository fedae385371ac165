#pragma once

// The width rules of the main screen, in logical pixels of the window's content.

namespace vantrel::layout {

inline constexpr int kRailWidth = 62;
inline constexpr int kSidebarWidth = 238;
inline constexpr int kInspectorWidth = 336;
inline constexpr int kTopBarHeight = 68;

inline bool showsSidebar(double contentWidth) {
    return contentWidth >= 940;
}
inline bool showsInspector(double contentWidth, bool hasProjects, int sectionListCount) {
    return hasProjects && contentWidth >= 1460 && sectionListCount > 0;
}
inline bool showsSearchField(double topBarWidth, bool hasProjects) {
    return hasProjects && topBarWidth >= 720;
}
inline int searchFieldWidth(double topBarWidth) {
    return topBarWidth >= 860 ? 300 : 230;
}

} // namespace vantrel::layout
