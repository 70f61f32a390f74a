// SPDX-License-Identifier: MIT
#include "devsim/simoptions.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include "comm/daemonauth.h"
#include "devsim/simcontrol.h"
#include "devsim/simmodel.h"
#include "model/files/vendors.h"
#include "model/node/devicetypes.h"

namespace {

// Turns the simulator's command line and device files into a checked list of devices, then settles
// the log-in. ParseOptions walks the arguments and hands each device text to ParseDeviceChoice,
// directly or through ReadDeviceFile, so both sources follow the same syntax and append to one
// list; node ids are compared once that list is complete. Failures return false with a message in
// `error`. ResolveLogin must run after ParseOptions, because it depends on the user, password and
// file options stored there. Numbers start with a digit and take C prefixes: "0x10" is 16 and
// "010" is 8.
bool Number(const std::string& token, unsigned long max, unsigned long& value) {
    if (token.empty() || !std::isdigit(static_cast<unsigned char>(token[0]))) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(token.c_str(), &end, 0);
    if (!end || *end || v > max) return false;
    value = v;
    return true;
}

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold for bytes above 0x7F.
std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A text that is no number up to 511 is looked up as a model name, ignoring case, so "600" ends as
// an unknown type rather than a range error. Either way the type must also pass IsPlayableType, so
// a type that is known but has no model is refused here and not when the model is created.
bool ParseType(const std::string& text, int& type, std::string& error) {
    unsigned long v;
    if (Number(text, 511, v)) {
        type = int(v);
    } else {
        type = -1;
        // The scan does not stop at a match: if two entries shared a name, the later one would
        // win. Entries without a name are skipped before Upper could see a null pointer.
        for (const DeviceTypeEntry& e : DeviceTypeDefaults)
            if (e.name && Upper(e.name) == Upper(text)) type = e.type;
        if (type < 0) {
            error = "unknown device type: " + text;
            return false;
        }
    }
    if (!IsPlayableType(type)) {
        error = "device type " + text + " cannot be played (see --types)";
        return false;
    }
    return true;
}

// Text made up of blanks gives an empty string; that case returns early because `b` would be npos
// and no valid start for substr.
std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// One ",KEY=VALUE" of a device. Names are stored as the device holds them: 12 single-byte
// characters, so printable ASCII only.
bool ParseSetting(const std::string& key, const std::string& value, DeviceChoice& d, std::string& error) {
    if (key == "name") {
        if (value.empty() || value.size() > 12) {
            error = "name takes 1 to 12 characters";
            return false;
        }
        // Bytes above 0x7E are refused whether char is signed or not: as negative values they fall
        // below 0x20, as positive ones they exceed 0x7E. A UTF-8 umlaut is therefore rejected by
        // its first byte.
        for (char c : value)
            if (c < 0x20 || c > 0x7E) {
                error = "name takes printable ASCII characters only";
                return false;
            }
        d.name = value;
        return true;
    }
    // Both settings share one path and differ in limit and target field. A setting that is not
    // given leaves its field at -1, which stands for the template's value, so 0 remains a real
    // choice.
    if (key == "group" || key == "access") {
        const unsigned long max = key == "group" ? 32 : 3;
        unsigned long v;
        if (!Number(value, max, v)) {
            error = key + " takes 0.." + std::to_string(max);
            return false;
        }
        (key == "group" ? d.group : d.access) = int(v);
        return true;
    }
    error = key.empty() ? std::string("expected KEY=VALUE after a comma") : "unknown setting \"" + key + "\"";
    return false;
}

}  // namespace

// The log-in path and vendor id are inserted at run time from the same functions that supply the
// defaults, so the text cannot drift from them. The other defaults, such as port 9598, are typed
// in and must be changed together with SimOptions.
std::string UsageText() {
    return std::string(
               "usage: devsim [options] DEVICE...\n"
               "Plays devices on the bus of a VSCP daemon (vscpd) as an ordinary client.\n"
               "  DEVICE      ID:TYPE or FIRST-LAST:TYPE; ID 0..255, TYPE a device-type number or model\n"
               "              name, e.g. 5:0  7-9:VORN-P02; settings may follow, comma-separated:\n"
               "              name=TEXT  the device's name, up to 12 characters (5:0,name=Main Left)\n"
               "              group=G    its group, 0..32 (0: none)\n"
               "              access=L   its access level, 0..3; group records and recalls reach only\n"
               "                         devices of level 1 and above (1-2:VORN-P01,group=2,access=1)\n"
               "  -f FILE     read devices from FILE, one DEVICE a line (\"ID TYPE\" also), # comments\n"
               "  -a HOST     daemon address (default 127.0.0.1)\n"
               "  -p PORT     daemon port (default 9598)\n"
               "  -c FILE     log-in file with lines user = ... and password = ...\n"
               "              (default: the application's, " +
               std::string(DefaultDaemonLoginPath().utf8_str()) +
               ")\n"
               "  -u USER     log-in user (overrides the file)\n"
               "  -P PASS     log-in password (visible to other users: prefer the file)\n"
               "  -V ID       vendor id 0..7 in the heartbeats (default " +
               std::to_string(BuiltInVendorId()) +
               ", the build's)\n"
               "  -v          log every request the devices answer\n"
               "  --types     list the device types that can be played\n"
               "  -h          this text\n"
               "The simulator reconnects when the daemon restarts.\n") +
           kControlHelp;
}

// `out` grows after every check has passed, so a refused text adds no devices. For
// "7-9:VORN-P02,group=2" the ids are "7-9", the parts are the type and one setting, and three
// entries with ids 7, 8 and 9 are appended, each with group 2.
bool ParseDeviceChoice(const std::string& textIn, std::vector<DeviceChoice>& out, std::string& error) {
    const std::string text = Trim(textIn);
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        error = "device \"" + text + "\": expected ID:TYPE";
        return false;
    }
    const std::string ids = text.substr(0, colon);
    std::vector<std::string> parts;
    // Runs at least once, so parts[0] exists even for "5:", where it is empty and ParseType
    // refuses it. A comma ends a part without exception, so a name cannot contain one.
    for (size_t begin = colon + 1;;) {
        const size_t comma = text.find(',', begin);
        parts.push_back(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    int type;
    if (!ParseType(Trim(parts[0]), type, error)) return false;
    DeviceChoice settings;
    for (size_t i = 1; i < parts.size(); ++i) {
        const size_t eq = parts[i].find('=');
        // Without "=", `eq` is npos and the whole part becomes the key with an empty value;
        // "5:0,name" thus fails on the length of the name. The value is not trimmed here, so
        // blanks inside or in front of a name are kept and count towards its 12 characters.
        const std::string key = Trim(parts[i].substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : parts[i].substr(eq + 1);
        if (!ParseSetting(key, value, settings, error)) {
            error = "device \"" + text + "\": " + error;
            return false;
        }
    }
    unsigned long first, last;
    const size_t dash = ids.find('-');
    bool ok;
    if (dash == std::string::npos) {
        ok = Number(ids, 255, first);
        last = first;
    } else {
        // The order of the tests matters: `last` is read only after both numbers have parsed,
        // since Number leaves its output untouched on failure. A reversed range such as 9-7 is
        // refused, while 7-7 gives one device.
        ok = Number(ids.substr(0, dash), 255, first) && Number(ids.substr(dash + 1), 255, last) && first <= last;
    }
    if (!ok) {
        error = "device \"" + text + "\": node ids are 0..255";
        return false;
    }
    for (unsigned long id = first; id <= last; ++id) {
        DeviceChoice d = settings;
        d.id = int(id);
        d.type = type;
        out.push_back(d);
    }
    return true;
}

// Entries from lines before a bad one stay in `out`; a caller that goes on after a failure would
// have to discard them itself.
bool ReadDeviceFile(const std::string& path, std::vector<DeviceChoice>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        const size_t hash = line.find('#');
        // Cuts at the first "#" wherever it stands, so a name in a device file cannot hold that
        // character.
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        if (line.find(':') == std::string::npos) {
            // The "ID TYPE" form is rewritten to "ID:TYPE" and then parsed like any other: "5
            // VORN-P01" becomes "5:VORN-P01".
            const size_t space = line.find_first_of(" \t");
            if (space != std::string::npos) line = line.substr(0, space) + ":" + Trim(line.substr(space));
        }
        if (!ParseDeviceChoice(line, out, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

bool ParseOptions(int argc, char** argv, SimOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and advances `i`, so the loop does not
        // read it again as a device. A value beginning with "-" is accepted as it is.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        unsigned long n;
        if (a == "-h" || a == "--help") {
            // Parsing goes on after -h and --types, so a bad argument later on the line still
            // makes the call fail; acting on the flags is left to the caller.
            o.help = true;
        } else if (a == "--types") {
            o.listTypes = true;
        } else if (a == "-v") {
            o.verbose = true;
        } else if (a == "-a") {
            if (!value(o.host)) return false;
        } else if (a == "-p") {
            if (!value(v)) return false;
            if (!Number(v, 65535, n) || n == 0) {
                error = "bad port: " + v;
                return false;
            }
            o.port = uint16_t(n);
        } else if (a == "-c") {
            if (!value(o.loginFile)) return false;
        } else if (a == "-u") {
            if (!value(v)) return false;
            o.user = wxString::FromUTF8(v);
        } else if (a == "-P") {
            if (!value(v)) return false;
            o.password = wxString::FromUTF8(v);
            o.havePassword = true;
        } else if (a == "-V") {
            if (!value(v)) return false;
            if (!Number(v, 7, n)) {
                error = "vendor id is 0..7: " + v;
                return false;
            }
            o.vendorId = int(n);
        } else if (a == "-f") {
            if (!value(v) || !ReadDeviceFile(v, o.devices, error)) return false;
        } else if (!a.empty() && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else if (!ParseDeviceChoice(a, o.devices, error)) {
            return false;
        }
    }
    // Checked after the loop so that ids from several -f files and from the command line are
    // compared with one another. "1-3:0 2:0" is refused for id 2.
    std::set<int> seen;
    for (const DeviceChoice& d : o.devices)
        if (!seen.insert(d.id).second) {
            error = "node id " + std::to_string(d.id) + " given twice";
            return false;
        }
    // Masked to the three bits that -V allows, 0..7.
    if (o.vendorId < 0) o.vendorId = BuiltInVendorId() & 0x07;
    return true;
}

// With -P the file is not read at all, so the user comes from -u or falls back to "user". With -u
// alone, the password still comes from the file and the given name replaces the file's.
bool ResolveLogin(SimOptions& o, std::string& error) {
    // Saved first because reading the file overwrites o.user; it is put back below if it was
    // given.
    const wxString user = o.user;
    if (!o.havePassword) {
        const wxString path = o.loginFile.empty() ? DefaultDaemonLoginPath() : wxString::FromUTF8(o.loginFile);
        if (path.empty()) {
            error = "no log-in file: give -c FILE";
            return false;
        }
        DaemonLogin login;
        wxString why;
        if (!ReadDaemonLogin(path, login, why)) {
            error = std::string(why.utf8_str()) + " (start vscpd once to create it, or give -c FILE)";
            return false;
        }
        o.user = login.user;
        o.password = login.password;
    }
    if (!user.empty()) o.user = user;
    if (o.user.empty()) o.user = "user";
    if (!IsUsableLoginText(o.user) || !IsUsableLoginText(o.password)) {
        error = "user and password must not be empty nor hold line breaks";
        return false;
    }
    return true;
}
