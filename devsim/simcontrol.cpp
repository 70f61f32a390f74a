// SPDX-License-Identifier: MIT
#include "devsim/simcontrol.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

// Turns one line of text into an action on the simulated devices. The line is split into words,
// the second word picks the target devices, and a chain of branches checks the arguments and
// applies the command to the targets. Most commands only set a field in a device's Faults, which
// the device consults when it next handles an event or sends one; others call the device or its
// model directly. Nothing is printed here: the outcome goes back in a ControlResult, and events
// that a command causes go into the outbox passed in.
const char* const kControlHelp =
    "control commands (standard input, one per line; NODE is a node id or \"all\"):\n"
    "  list                         the devices: name, group, identify and memory-reset counts, faults\n"
    "  silent NODE on|off           send nothing at all (state is kept)\n"
    "  heartbeat NODE on|off        send heartbeats or not\n"
    "  echo NODE ok|drop|corrupt    register-write echoes: normal, none, wrong first value byte\n"
    "  dumps NODE ok|refuse         refuse: dump reads and writes go unanswered\n"
    "  bootnak NODE on|off|T        refuse every boot-loader request, none, or those of type T\n"
    "  bootcrc NODE N               the next N block-data answers carry a wrong CRC\n"
    "  bootblock NODE N             the next N block-data answers carry a wrong block number\n"
    "  bootsilent NODE on|off       the boot loader answers nothing\n"
    "  bootroom NODE N              blocks the boot loader offers for each image\n"
    "  programmed NODE              blocks programmed and the sums of their CRCs\n"
    "  delay NODE MS                answer MS milliseconds late (0: at once)\n"
    "  clamp NODE N|off             keep the first value byte of register writes to N at most\n"
    "  boot NODE on|off             enter or leave boot mode (then only the boot loader answers)\n"
    "  leave NODE / join NODE       leave the bus; come back as after power-up\n"
    "  status NODE BYTE             status byte of the heartbeat\n"
    "  ctrl NODE WORD|off           pin the control word of the live control data (off: as played)\n"
    "  release NODE N               firmware release the device reports (register 25)\n"
    "  set NODE PAGE REG VALUE      change a value on the device; it reports it (class 30 type 25)\n"
    "  get NODE PAGE REG            the value the device holds there\n"
    "  names NODE                   the preset table: location, \"name\", state, type\n"
    "  clear NODE                   remove every fault\n"
    "  help, quit\n"
    "Numbers are decimal or 0x hexadecimal.\n";

namespace {

// Takes the whole token or nothing: "0xFF" gives 255, while "12x" and "" are refused. On failure
// `value` keeps what it held.
bool Number(const std::string& token, unsigned long max, unsigned long& value) {
    // strtoul would accept a sign and turn "-1" into its largest value, so signs are refused
    // first.
    if (token.empty() || token[0] == '-' || token[0] == '+') return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(token.c_str(), &end, 0);
    if (!end || *end || v > max) return false;
    value = v;
    return true;
}

// `on` is changed only when the word is one of the two.
bool OnOff(const std::string& token, bool& on) {
    if (token == "on") on = true;
    else if (token == "off") on = false;
    else return false;
    return true;
}

// "node 5: page 0x0108 register 3 holds 120 (78)": the value, then its bytes in hexadecimal.
std::string HeldLine(int node, int page, int reg, const Bytes& held) {
    // The first byte is the highest: 01 2C gives 1 * 256 + 44 = 300. With more than four bytes the
    // number keeps only the last four, while the hexadecimal text still shows them all.
    uint32_t value = 0;
    std::string hex;
    char b[8];
    for (uint8_t byte : held) {
        value = value << 8 | byte;
        std::snprintf(b, sizeof b, hex.empty() ? "%02X" : " %02X", unsigned(byte));
        hex += b;
    }
    char head[64];
    std::snprintf(head, sizeof head, "node %d: page 0x%04X register %d holds ", node, page, reg);
    return head + std::to_string(value) + " (" + hex + ")\n";
}

}  // namespace

// Commands without a node come first, then the targets are found, then the arguments are checked
// before a device is touched. An empty line is a success with an empty reply, which lets the
// caller tell it from a command that was carried out.
ControlResult RunControl(const std::vector<std::unique_ptr<SimDevice>>& devices, const std::string& line,
                         SimClock::time_point now, Outbox& out) {
    ControlResult r;
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    if (t.empty()) {
        r.ok = true;
        return r;
    }
    const std::string& cmd = t[0];
    // Replaces the reply, so text gathered for earlier targets is dropped when a later one fails.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.reply = why;
        return r;
    };
    if (cmd == "help") {
        r.ok = true;
        r.reply = kControlHelp;
        return r;
    }
    if (cmd == "quit" || cmd == "exit") {
        r.ok = r.quit = true;
        return r;
    }
    if (cmd == "list") {
        r.ok = true;
        for (const auto& d : devices) r.reply += d->Describe() + "\n";
        return r;
    }
    // Tested before the command name, so an unknown word standing alone gets this question and not
    // the unknown-command reply.
    if (t.size() < 2) return fail(cmd + ": which node?");
    std::vector<SimDevice*> targets;
    if (t[1] == "all") {
        // With no devices at all, "all" gives an empty target list and the command succeeds
        // without effect.
        for (const auto& d : devices) targets.push_back(d.get());
    } else {
        unsigned long id;
        // The limit is that of the single byte in which events carry the node id.
        if (!Number(t[1], 255, id)) return fail("not a node id: " + t[1]);
        for (const auto& d : devices)
            if (d->NodeId() == int(id)) targets.push_back(d.get());
        if (targets.empty()) return fail("no device with node id " + t[1]);
    }
    // Words after the command and the node. The branches test this count before they read t[2] and
    // beyond.
    const size_t args = t.size() - 2;
    bool on = false;
    unsigned long n = 0;
    // Must stand before the on/off branch, which would refuse a number. Types add up over several
    // commands: "bootnak 5 16" and then "bootnak 5 19" refuse both block data and programming, and
    // "bootnak 5 off" forgets them.
    if (cmd == "bootnak" && args == 1 && t[2] != "on" && t[2] != "off") {
        if (!Number(t[2], 31, n)) return fail("bootnak NODE on|off|TYPE");
        for (SimDevice* d : targets) d->GetFaults().refuseBootTypes.insert(int(n));
    } else if (cmd == "bootcrc" || cmd == "bootblock" || cmd == "bootroom") {
        // These three share one form and one range. The two counters run down by one with each
        // answer they spoil, while the room stays as set.
        if (args != 1 || !Number(t[2], 0xFFFF, n)) return fail(cmd + " NODE N");
        for (SimDevice* d : targets) {
            Faults& f = d->GetFaults();
            (cmd == "bootcrc" ? f.badCrcAnswers : cmd == "bootblock" ? f.badBlockAnswers : f.bootRoom) = int(n);
        }
    } else if (cmd == "programmed") {
        if (args != 0) return fail("programmed NODE");
        for (SimDevice* d : targets) r.reply += d->Programmed() + "\n";
    } else if ((cmd == "silent" || cmd == "heartbeat" || cmd == "boot" || cmd == "bootnak" || cmd == "bootsilent")) {
        if (args != 1 || !OnOff(t[2], on)) return fail(cmd + " NODE on|off");
        for (SimDevice* d : targets) {
            if (cmd == "silent") d->GetFaults().silent = on;
            else if (cmd == "heartbeat") d->GetFaults().heartbeats = on;
            else if (cmd == "bootnak") {
                d->GetFaults().refuseBoot = on;
                // "on" leaves the listed types in place, but "off" must clear them, or the boot
                // loader would go on refusing those.
                if (!on) d->GetFaults().refuseBootTypes.clear();
            } else if (cmd == "bootsilent") d->GetFaults().bootSilent = on;
            else d->SetBootMode(on);
        }
    } else if (cmd == "echo") {
        Faults::Echo e;
        if (args == 1 && t[2] == "ok") e = Faults::Echo::kOk;
        else if (args == 1 && t[2] == "drop") e = Faults::Echo::kDrop;
        else if (args == 1 && t[2] == "corrupt") e = Faults::Echo::kCorrupt;
        else return fail("echo NODE ok|drop|corrupt");
        for (SimDevice* d : targets) d->GetFaults().echo = e;
    } else if (cmd == "dumps") {
        if (args != 1 || (t[2] != "ok" && t[2] != "refuse")) return fail("dumps NODE ok|refuse");
        for (SimDevice* d : targets) d->GetFaults().refuseDumps = t[2] == "refuse";
    } else if (cmd == "delay") {
        if (args != 1 || !Number(t[2], 60000, n)) return fail("delay NODE MS (0 to 60000)");
        for (SimDevice* d : targets) d->GetFaults().delayMs = int(n);
    } else if (cmd == "clamp") {
        const bool off = args == 1 && t[2] == "off";
        if (args != 1 || (!off && !Number(t[2], 255, n))) return fail("clamp NODE N|off (N 0 to 255)");
        // 0 is a usable limit, so "no limit" needs a value outside 0 to 255.
        for (SimDevice* d : targets) d->GetFaults().clampFirst = off ? -1 : int(n);
    } else if (cmd == "leave" || cmd == "join") {
        if (args != 0) return fail(cmd + " NODE");
        for (SimDevice* d : targets) {
            if (cmd == "leave") d->Leave();
            else d->Join(now);
        }
    } else if (cmd == "status") {
        if (args != 1 || !Number(t[2], 255, n)) return fail("status NODE BYTE");
        for (SimDevice* d : targets) d->SetStatus(uint8_t(n));
    } else if (cmd == "ctrl") {
        if (args != 1) return fail("ctrl NODE WORD|off");
        // An empty optional lifts the pin; a word of 0 is a value like any other and can be
        // pinned.
        std::optional<uint32_t> word;
        if (t[2] != "off") {
            if (!Number(t[2], 0xFFFFFFFF, n)) return fail("ctrl NODE WORD|off");
            word = uint32_t(n);
        }
        for (SimDevice* d : targets) d->PinControlWord(word);
    } else if (cmd == "release") {
        if (args != 1 || !Number(t[2], 255, n)) return fail("release NODE N (0 to 255)");
        for (SimDevice* d : targets) d->Model().SetRelease(int(n));
    } else if (cmd == "names") {
        if (args != 0) return fail("names NODE");
        for (SimDevice* d : targets) r.reply += d->Model().PresetTable();
    } else if (cmd == "clear") {
        if (args != 0) return fail("clear NODE");
        // Resets only what Faults holds. The status byte, a pinned control word, boot mode and
        // being off the bus are kept elsewhere and stay.
        for (SimDevice* d : targets) d->GetFaults() = Faults();
    } else if (cmd == "set") {
        unsigned long page, reg, value;
        // The count is tested first, so t[2] to t[4] exist when they are read, and the three
        // numbers are used only after they have been filled.
        if (args != 3 || !Number(t[2], 0xFFFF, page) || !Number(t[3], 255, reg) || !Number(t[4], 0xFFFFFFFF, value))
            return fail("set NODE PAGE REG VALUE");
        // Devices are changed in turn. If one lacks the parameter the command stops there, and
        // those before it keep the new value and their report.
        for (SimDevice* d : targets)
            if (!d->ChangeParameter(int(page), int(reg), uint32_t(value), now, out))
                return fail("node " + std::to_string(d->NodeId()) + " has no parameter at page " + t[2] +
                            " register " + t[3]);
    } else if (cmd == "get") {
        unsigned long page, reg;
        if (args != 2 || !Number(t[2], 0xFFFF, page) || !Number(t[3], 255, reg)) return fail("get NODE PAGE REG");
        // One line of reply per device, or the error alone if one of them holds nothing there.
        for (SimDevice* d : targets) {
            Bytes held;
            if (!d->Held(int(page), int(reg), held))
                return fail("node " + std::to_string(d->NodeId()) + " holds nothing at page " + t[2] + " register " +
                            t[3]);
            r.reply += HeldLine(d->NodeId(), int(page), int(reg), held);
        }
    } else {
        return fail("unknown command: " + cmd + " (try help)");
    }
    r.ok = true;
    return r;
}
