// SPDX-License-Identifier: MIT
// The block kinds by name only, for headers that pass them by reference.
#pragma once

class CBaseName;
class CBasePwd;
class CVum;
class CLevel;
class CRouting;
class CDelay;
class CMute;
class CComp;
class CCompbig;
class CPwrprotect;
class CParEq;
class CStaticEq;
class CDynEq;
class CDynamicEq;
class CXovEq;
class CXover;
class CGeqln;
class CGeq28;
class CRtaln;
class CRta;
class CGanging;
class CSingleScene;
class CScene;
class CAse;
