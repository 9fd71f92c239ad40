#pragma once

// Names of the records and styles every drawing can count on.
inline constexpr const wchar_t* standardStr = L"Standard";
// The default dimension style of a metric drawing.
inline constexpr const wchar_t* metricDimStandardStr = L"ISO-25";
inline constexpr const wchar_t* linetypeContinuousNameStr = L"Continuous";
inline constexpr const wchar_t* layerZeroNameStr = L"0";
inline constexpr const wchar_t* layerDefpointsNameStr = L"Defpoints";
