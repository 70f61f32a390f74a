// SPDX-License-Identifier: MIT
// Builds blocks of every family from generated table rows, one builder per block kind. The
// rows are in constructor order; registers and values come from the rows, never from a
// member's index.
#pragma once
#include <cstdint>
#include "maps/rows.h"
#include "model/blocks/basedata.h"
#include "model/blocks/basename.h"
#include "model/blocks/blockfwd.h"

namespace tmpl {

// The only place where the tables' min-before-max order turns into the record's max, min.
CGlobalInfo Limits(uint8_t virt, uint8_t show, uint8_t edit, int32_t level, int32_t min, int32_t max,
                   int32_t spare);
// A parameter of band b; blockLevel stands in for a row level of -1.
CBaseData Param(const ParamRow& row, int32_t b = 0, int32_t blockLevel = 0);
// A 12-character text row.
CBaseName Name(const ParamRow& row);
CBasePwd Pwd(const ParamRow& row);

CGlobalInfo BlockLimits(const BlockRow& blk);
// The block's graph record; a band row (band -1) takes `band`.
CGraphInfo Graph(const BlockRow& blk, int32_t band = 0);
CGlobalInfo HeadLimits(const HeadRow& head);
CGraphInfo HeadGraph(const HeadRow& head);

CVum Vum(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, int32_t b = 0);
CLevel Level(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows);
CRouting Routing(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows);
CDelay Delay(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows);
CComp Comp(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, const CVum& meter);
CCompbig Compbig(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, const CVum& meter);
CParEq ParEq(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, int32_t b);
CStaticEq StaticEq(const BlockRow& blk, const CGraphInfo& g, const ParamRow* own, const CParEq* bands,
                   int32_t count);
CDynEq DynEq(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, int32_t b, const CVum& meterA,
             const CVum& meterB);
CDynamicEq DynamicEq(const BlockRow& blk, const CGraphInfo& g, const ParamRow* own, const CDynEq* bands,
                     int32_t count);
CXovEq XovEq(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, int32_t b);
CXover Xover(const BlockRow& blk, const CGraphInfo& g, const ParamRow* own, const CXovEq* cells, int32_t count);
CGeqln Geqln(const BlockRow& blk, const CGraphInfo& g, const ParamRow* rows, int32_t b);
CGeq28 Geq28(const BlockRow& blk, const CGraphInfo& g, const ParamRow* own, const CGeqln* bands, int32_t count);

// Composites with their bands: `count` bands from the band block's rows, band b with graph band
// b, then the composite from them.
CStaticEq StaticEqOf(const BlockRow& eq, const ParamRow* own, const BlockRow& band, const ParamRow* bandRows,
                     int32_t count);
CXover XoverOf(const BlockRow& xover, const ParamRow* own, const BlockRow& cell, const ParamRow* cellRows,
               int32_t count);
// A meter kind of the dynamic-equaliser bands: its block row and its rows (band formulas).
struct MeterRows {
    const BlockRow& block;
    const ParamRow* rows;
};
CDynamicEq DynamicEqOf(const BlockRow& eq, const ParamRow* own, const BlockRow& band, const ParamRow* bandRows,
                       const MeterRows& meterA, const MeterRows& meterB, int32_t count);

}  // namespace tmpl
