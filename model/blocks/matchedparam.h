// SPDX-License-Identifier: MIT
// Which parameter an address names: while a MatchedParameter lives, the MatchRegister calls on
// its thread report the parameter they matched to it. The simulator reads the value a device
// holds at an address this way, whatever block holds it.
#pragma once

class CBaseData;

class MatchedParameter {
public:
    MatchedParameter();
    ~MatchedParameter();
    MatchedParameter(const MatchedParameter&) = delete;
    MatchedParameter& operator=(const MatchedParameter&) = delete;
    const CBaseData* Found() const { return m_found; }

    // Called by a parameter that matched an address.
    static void Note(const CBaseData* parameter);

private:
    const CBaseData* m_found = nullptr;
    MatchedParameter* m_outer;
};
