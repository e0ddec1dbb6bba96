/*
 * Maps error numbers to fixed English texts. Known numbers are answered by the switch, and
 * whatever falls through it gets one of two general texts, depending on whether it lies in the
 * accepted range.
 */
#include "filelayer/database/errors.h"

namespace vexal {

// Each text is a string literal, so the view stays valid for the life of the program, needs no
// freeing and is obtained without allocating, which matters when the error is that memory ran out.
std::string_view getErrorText(Error error) {
    // clang-format off
    switch (error) {
    // There is a text for success too, so the error number can be passed in without testing it
    // first.
    case Error::None:                          return "No error";
    case Error::General:                       return "General failure";
    case Error::CannotOpenFile:                return "Can't open file";
    // `readDrawing` returns this when neither reader recognises the head of the file; an empty
    // head gives `UnexpectedEndOfFile` instead.
    case Error::InvalidFile:                   return "Invalid file";
    // Saving also gives this when no writer is installed for the format, not just for versions
    // above AC1015.
    case Error::UnsupportedVersion:            return "Unsupported file version";
    case Error::UnexpectedEndOfFile:           return "Unexpected end of file";
    case Error::CannotCreateFile:              return "Can't create file";
    // Reported when closing the output file fails, by which time the drawing had already been
    // turned into bytes successfully.
    case Error::WriteFailed:                   return "Error writing file";
    // Comes up on saving, not on opening: `writeDrawing` refuses a drawing marked `incomplete`.
    case Error::IncompleteDrawing:             return "Drawing was not read in full";
    case Error::NoInitData:                    return "Initialisation data is missing";
    // Arises only with `mustKeepEntities`, when no entity that counts as shown is left in a space
    // after the conversion.
    case Error::NothingKept:                   return "The version keeps none of the entities";
    case Error::XrefNotFound:                  return "External reference not found";
    case Error::LeaderMemory:                  return "Not enough memory to draw leader";
    case Error::SplineMemory:                  return "Not enough memory to draw spline";
    // Replaces whatever the format reader returned if the file itself failed while being read.
    case Error::ReadFailed:                    return "Error reading file";
    case Error::BlockNotFound:                 return "Block not found";
    // The general case, used for opening and saving as a whole; the `Alloc...` cases below name
    // the particular thing that there was no memory for.
    case Error::OutOfMemory:                   return "Out of memory";
    case Error::NullBlob:                      return "Attempt to read from null blob";
    case Error::AllocVertex:                   return "Can't allocate vertex";
    case Error::AllocLinetypeBuffer:           return "Can't allocate linetype buffer";
    case Error::AllocTextStyleBuffer:          return "Can't allocate text style buffer";
    case Error::AllocCombinedMatrices:         return "Can't allocate combined matrices";
    case Error::AllocPolylineSkip:             return "Can't allocate skipped polyline";
    case Error::AllocPointMatrices:            return "Can't allocate point matrices";
    case Error::AllocShapeMatrices:            return "Can't allocate shape matrices";
    case Error::AllocPolylineHeader:           return "Can't allocate polyline header";
    case Error::AllocPolylineVertices:         return "Can't allocate polyline vertices";
    case Error::AllocClosingVertex:            return "Can't allocate closing vertex";
    case Error::AllocInsertRecord:             return "Can't allocate insert record";
    case Error::AllocSolidMatrix:              return "Can't allocate solid matrix";
    case Error::AllocEllipseMatrices:          return "Can't allocate ellipse matrices";
    // From here on several texts use other words than their enumerators, so search for the text
    // itself when tracing a message back to its number.
    case Error::AllocMlineArcMatrices:         return "Can't allocate mline arcs viewmat";
    case Error::AllocMlineArcCaps:             return "Can't allocate mline arc caps";
    case Error::AllocMeshVertices:             return "Can't allocate mesh verts";
    case Error::AllocMeshAttributes:           return "Can't allocate grdata storage";
    case Error::AllocShellVertices:            return "Can't allocate shell verts";
    case Error::AllocShellFaces:               return "Can't allocate shell faces";
    case Error::AllocShellAttributes:          return "Can't allocate grshell prims";
    case Error::AllocProxyMatrices:            return "Can't allocate proxy img viewmat";
    case Error::AllocMlineLinetype:            return "Can't allocate mline linetype";
    case Error::AllocMlineElementLinetypes:    return "Can't allocate mline segltypes";
    case Error::AllocTextMatrices:             return "Can't allocate text shmat";
    case Error::AllocMtextStorage:             return "Can't allocate mtext storage";
    case Error::AllocMtextMatrices:            return "Can't allocate mtext shma";
    case Error::AllocSecondVertex:             return "Can't allocate second vert";
    case Error::AllocWindowVertex:             return "Can't allocate vert tempptr";
    case Error::AllocArcVertex:                return "Can't allocate polyarc vert";
    case Error::AllocPolymeshVertex:           return "Can't allocate polymesh vert";
    case Error::AllocPolymeshFirstRow:         return "Can't allocate polymesh vptr";
    case Error::AllocShapeIndex:               return "Can't allocate shp smallindex";
    case Error::AllocShapeIndexBuffer:         return "Can't allocate shp temp";
    case Error::AllocBigfontIndex:             return "Can't allocate bigindex";
    case Error::AllocListLinetype:             return "Can't allocate entity list linetype";
    case Error::AllocSplineInterpolation:      return "Can't allocate spline stuff";
    case Error::AllocDrawContext:              return "Can't allocate draw context";
    case Error::AllocLinetypeElementMatrices:  return "Can't allocate linetype element matrices";
    case Error::AllocShapeFile:                return "Error allocating shapefile";
    case Error::CannotOpenFont:                return "Unable to open font";
    case Error::CannotOpenBigfont:             return "Unable to open bigfont";
    }
    // clang-format on
    constexpr int LAST_NUMBER = 308;
    // The switch has no default, which lets a compiler warn about an enumerator without a text. An
    // `Error` can still hold any `int`, so numbers without an enumerator arrive here.
    const int number = static_cast<int>(error);
    // For example 1 and 308 give "Unspecified error", while -1 and 309 give "Error number out of
    // range". An enumerator above 308 needs its own case, or a higher limit, to avoid the second
    // text.
    return number >= 0 && number <= LAST_NUMBER ? "Unspecified error" : "Error number out of range";
}

}  // namespace vexal
