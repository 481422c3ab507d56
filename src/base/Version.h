/*
 * Holds the program's names and version as compile-time constants; the numeric parts and the texts
 * are separate literals, so a version change must touch both.
 */
#pragma once
// The program's version: 2.3.0, written "2.30".
namespace km391 {
inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 3;
inline constexpr int VersionRevision = 0;
inline constexpr const char* VersionText = "2.30";
inline constexpr const char* ModelName = "3318M-200";
inline constexpr const char* VersionLine = "3318M-200_v2.30";
inline constexpr const char* ProgramTitle = "The KM391 Configuration Program";
inline constexpr const char* SettingsApp = "KM391_Config";
} // namespace km391
