#include "loudspeaker/signal_path_art.h"
#include <wx/image.h>
#include <wx/mstream.h>

namespace LoudspeakerArt {

wxBitmap SignalPathPicture(bool satellite) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream in(satellite ? kSatPathPng : kSubPathPng, satellite ? kSatPathPngSize : kSubPathPngSize);
    const wxImage image(in, wxBITMAP_TYPE_ANY);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace LoudspeakerArt
