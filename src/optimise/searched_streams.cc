#include "optimise/searched_streams.h"

#if __has_include("optimise/beam_encoder.h")
#include "optimise/beam_encoder.h"
#define ZEPC_HAS_BEAM 1
#endif

namespace zepc {

#ifdef ZEPC_HAS_BEAM
void SearchedStreams(const Replayed& original, const OptimiseOptions& options,
                     std::vector<std::string>& bodies) {
  BeamOptions beam;
  beam.csi = options.csi;
  beam.pictureOnly = options.pictureOnly;
  bool statusWritten = false;
  for (const bool w : original.written[0])
    statusWritten = statusWritten || w;
  beam.statusRow = statusWritten;
  beam.written = original.written;
  beam.end.col = original.end.col;
  beam.end.row = original.end.row;
  beam.end.attr = original.end.attr;
  beam.end.pendingZone = original.end.pendingZone;
  beam.end.saved = original.end.savedValid;
  beam.end.savedCol = original.end.savedCol;
  beam.end.savedRow = original.end.savedRow;
  beam.end.savedAttr = original.end.savedAttr;
  beam.end.savedPending = original.end.savedPending;
  beam.end.cursor = original.end.cursorShown == Switch::ON    ? CursorShown::CURSOR_ON
                    : original.end.cursorShown == Switch::OFF ? CursorShown::CURSOR_OFF
                                                              : CursorShown::CURSOR_UNCHANGED;
  BeamResult result;
  if (BeamEncode(*original.grid, beam, result)) bodies.push_back(result.bytes);
}
#else
void SearchedStreams(const Replayed&, const OptimiseOptions&, std::vector<std::string>&) {}
#endif

}  // namespace zepc
