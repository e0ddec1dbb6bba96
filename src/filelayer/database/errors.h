// The numbered errors that the file layer, the engine and the drawers leave behind when they fail.
#pragma once

#include <string_view>

namespace vexal {

// The values are explicit and have gaps, so adding an enumerator does not renumber the others. A
// new one also needs a case in `getErrorText`, or its text is a general one.
enum class Error : int {
    // Success is zero, but a scoped enum does not convert to `bool`, so callers compare with
    // `None`.
    None = 0,
    General = 2,
    CannotOpenFile = 3,
    InvalidFile = 4,
    UnsupportedVersion = 5,
    UnexpectedEndOfFile = 6,
    CannotCreateFile = 7,
    WriteFailed = 8,
    IncompleteDrawing = 9,
    NoInitData = 10,
    NothingKept = 11,
    XrefNotFound = 20,
    LeaderMemory = 28,
    SplineMemory = 29,
    ReadFailed = 30,
    BlockNotFound = 73,
    OutOfMemory = 136,
    NullBlob = 162,

    // Memory ran out, and for what.
    AllocVertex = 233,
    AllocLinetypeBuffer = 234,
    AllocTextStyleBuffer = 235,
    AllocCombinedMatrices = 236,
    AllocPolylineSkip = 237,
    AllocPointMatrices = 238,
    AllocShapeMatrices = 239,
    AllocPolylineHeader = 240,
    AllocPolylineVertices = 241,
    AllocClosingVertex = 242,
    AllocInsertRecord = 243,
    // 244 has no enumerator, as with the other gaps in this group, so it reads as "Unspecified
    // error".
    AllocSolidMatrix = 245,
    AllocEllipseMatrices = 246,
    AllocMlineArcMatrices = 247,
    AllocMlineArcCaps = 248,
    AllocMeshVertices = 250,
    AllocMeshAttributes = 251,
    AllocShellVertices = 252,
    AllocShellFaces = 253,
    AllocShellAttributes = 254,
    AllocProxyMatrices = 255,
    AllocMlineLinetype = 256,
    AllocMlineElementLinetypes = 257,
    AllocTextMatrices = 258,
    AllocMtextStorage = 259,
    AllocMtextMatrices = 260,
    AllocSecondVertex = 261,
    AllocWindowVertex = 262,
    AllocArcVertex = 263,
    AllocPolymeshVertex = 264,
    AllocPolymeshFirstRow = 266,
    AllocShapeIndex = 267,
    AllocShapeIndexBuffer = 268,
    AllocBigfontIndex = 270,
    AllocListLinetype = 273,
    AllocSplineInterpolation = 274,
    AllocDrawContext = 275,
    AllocLinetypeElementMatrices = 276,
    AllocShapeFile = 293,

    // Failures to open a font, not to find memory, so these stand apart from the group above.
    CannotOpenFont = 296,
    CannotOpenBigfont = 297,
};

// Accepts any value, including numbers cast to `Error` that have no enumerator, and never returns
// an empty text.
std::string_view getErrorText(Error error);

}  // namespace vexal
