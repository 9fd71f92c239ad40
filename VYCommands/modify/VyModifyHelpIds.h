#pragma once

// Help topic ids of the modify and undo commands. Each command answers its id from here;
// the undo group skips 2003.
namespace VyModifyHelpIds
{
constexpr int kDelete = 1201;
constexpr int kCopy = 1202;
constexpr int kMove = 1203;
constexpr int kRotate = 1204;
constexpr int kUndelete = 1205;
constexpr int kStretch = 1209;
constexpr int kTrim = 1218;
constexpr int kExtend = 1222;
constexpr int kScale = 1211;
constexpr int kMirror = 1212;
constexpr int kFlip = 1213;
constexpr int kOffset = 1214;
constexpr int kSplit = 1231;
constexpr int kMarkDivisions = 1237;
constexpr int kMarkLengths = 1238;
constexpr int kSnapGrip = 1243;
constexpr int kExplodeX = 1294;
constexpr int kExplode = 1303;
constexpr int kUndoN = 2001;
constexpr int kU = 2002;
constexpr int kRedo = 2004;
constexpr int kRedoN = 2005;
constexpr int kCopyNested = 2425;
constexpr int kQuickModify = 132368;
} // namespace VyModifyHelpIds
