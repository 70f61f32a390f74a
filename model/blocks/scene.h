// SPDX-License-Identifier: MIT
// The processors' SPL manager (page 0xFA0D): four scenes of sixteen timed entries each.
// None of these answers register writes or register records: values arrive in bulk
// data, files and the user's edits. Loading and unpacking take values as they are,
// never clamped to the template limits.
#pragma once
#include <cstdint>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>
#include "model/blocks/basedata.h"
#include "model/blocks/partblock.h"
#include "model/blocks/basename.h"

class wxXmlDocument;

// One timed entry.
class CSingleScene : public wxObject, public TPartBlock<CSingleScene> {
public:
    static constexpr int kWords = 2;
    static constexpr int kImageSize = 8;
    static constexpr int kFileSize = 35 + 7 * CBaseData::kFileSize;

    int32_t index = 0;  // position in its scene; not filed
    CBaseData day;      // 0..6 Monday..Sunday, 7 every day
    CBaseData hour;
    CBaseData minute;
    CBaseData channel;
    CBaseData parameter;
    CBaseData value;
    CBaseData enable;

    CSingleScene();
    ~CSingleScene() override;
    CSingleScene(const CGlobalInfo* g, const CGraphInfo* gi, int32_t index, const CBaseData* day,
                 const CBaseData* hour, const CBaseData* minute, const CBaseData* channel,
                 const CBaseData* parameter, const CBaseData* value, const CBaseData* enable);
    CSingleScene(const CSingleScene& o);
    CSingleScene& operator=(const CSingleScene& o) { Assign(o); return *this; }

    void Assign(const CSingleScene& o);
    void PackWords(uint32_t* words) const;
    void UnpackWords(const uint32_t* words);

    wxDECLARE_DYNAMIC_CLASS(CSingleScene);
};
ZPARTS_EXTERN_BLOCK(CSingleScene);

class CScene : public wxObject, public TPartBlock<CScene> {
public:
    static constexpr int kEntries = 16;
    static constexpr int kImageSize = 180;
    static constexpr int kFileSize = 35 + CBaseName::kFileSize + 2 * CBaseData::kFileSize + kEntries * CSingleScene::kFileSize;

    CBaseName name;
    CBaseData program;  // shown as "SPLM Program " and the number plus 1
    CBaseData active;
    CSingleScene entries[kEntries];

    CScene();
    ~CScene() override;
    // Entry i is assigned from entries[i] for all sixteen, indexes included.
    CScene(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseName* name, const CBaseData* program,
           const CBaseData* active, const CSingleScene* entries);
    CScene(const CScene& o);
    CScene& operator=(const CScene& o) { Assign(o); return *this; }

    // Also numbers the entries 0..15.
    void Assign(const CScene& o);
    bool Load(wxInputStream& is);
    void PackWords(uint8_t* image) const;  // 180 bytes; bytes 12..47 are left alone
    void UnpackWords(const uint8_t* image);
    wxString GetName() const { return name.GetName(); }

    wxDECLARE_DYNAMIC_CLASS(CScene);
};
ZPARTS_EXTERN_BLOCK(CScene);

class CAse : public wxObject, public TPartBlock<CAse>, public TXmlBlock<CAse> {
public:
    static constexpr int kScenes = 4;
    static constexpr int kImageSize = 4 + kScenes * CScene::kImageSize;
    static constexpr int kFileSize = 35 + 7 * CBaseData::kFileSize + kScenes * CScene::kFileSize;

    CBaseData on;
    CBaseData selectedScene;
    // The device's clock as last reported; neither packed nor filed as XML.
    CBaseData hour;
    CBaseData minute;
    CBaseData day;    // of the month
    CBaseData month;  // 0 = January
    CBaseData year;   // minus 1900
    CScene scenes[kScenes];

    CAse();
    ~CAse() override;
    CAse(const CGlobalInfo* g, const CGraphInfo* gi, const CBaseData* on, const CBaseData* selectedScene,
         const CBaseData* hour, const CBaseData* minute, const CBaseData* day, const CBaseData* month,
         const CBaseData* year, const CScene* scenes);
    CAse(const CAse& o);
    CAse& operator=(const CAse& o) { Assign(o); return *this; }

    bool Load(wxInputStream& is);
    void PackWords(uint8_t* image) const;  // 724 bytes
    void UnpackWords(const uint8_t* image);

    wxDECLARE_DYNAMIC_CLASS(CAse);
};
ZPARTS_EXTERN_BLOCK(CAse);
