#include "snmp/NetSnmpManagerApi.h"

#include "device/ParseIPAddress.h"
#include "snmp/MibFolders.h"
#include "snmp/NetSnmpConversion.h"
#include "snmp/ParseOidPath.h"
#include "snmp/ParseOidText.h"

#include <net-snmp/net-snmp-config.h>

#include <net-snmp/net-snmp-includes.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace {

// The library functions used here. Net-SNMP (and the OpenSSL it brings along) is loaded on the
// first request, so starting the program pays for neither.
#define TORMIK_NETSNMP_FUNCTIONS(X)                                                                \
    X(add_mibfile)                                                                                 \
    X(get_module_node)                                                                             \
    X(get_tree_head)                                                                               \
    X(init_snmp)                                                                                   \
    X(netsnmp_ds_set_boolean)                                                                      \
    X(netsnmp_ds_set_int)                                                                          \
    X(netsnmp_init_mib_internals)                                                                  \
    X(netsnmp_register_loghandler)                                                                 \
    X(netsnmp_set_mib_directory)                                                                   \
    X(read_all_mibs)                                                                               \
    X(set_configuration_directory)                                                                 \
    X(set_persistent_directory)                                                                    \
    X(shutdown_mib)                                                                                \
    X(snmp_add_null_var)                                                                           \
    X(snmp_free_pdu)                                                                               \
    X(snmp_pdu_create)                                                                             \
    X(snmp_sess_close)                                                                             \
    X(snmp_sess_init)                                                                              \
    X(snmp_sess_open)                                                                              \
    X(snmp_sess_synch_response)

// A path that is no folder and cannot become one, so nothing is read from it or written to it.
constexpr char NoFolder[] = "/dev/null";

struct NetSnmpLibrary {
// The X-macro's argument is a function's name, used as a name: parentheses would not compile.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TORMIK_DECLARE(name) decltype(&::name) name = nullptr;
    TORMIK_NETSNMP_FUNCTIONS(TORMIK_DECLARE)
#undef TORMIK_DECLARE
    // The name of the file the parser reads, for its messages; exported but in no header.
    const char** file = nullptr;

    bool Load() {
        void* handle = dlopen(TORMIK_NETSNMP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            return false;
        }
#define TORMIK_RESOLVE(name)                                                                       \
    name = reinterpret_cast<decltype(name)>(dlsym(handle, #name));                                 \
    if (!name) {                                                                                   \
        return false;                                                                              \
    }
        TORMIK_NETSNMP_FUNCTIONS(TORMIK_RESOLVE)
#undef TORMIK_RESOLVE
        // NOLINTEND(bugprone-macro-parentheses)
        // A handler of type "none" is what keeps the library off standard error.
        netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
        netsnmp_set_mib_directory("");
        // For its TLS transports init_snmp reads the certificates under the configuration
        // folders and writes an index of them into the persistent folder. The certificates'
        // reader takes SNMPCONFPATH before the library's own setting, so that variable goes too.
        set_configuration_directory(NoFolder);
        set_persistent_directory(NoFolder);
        unsetenv("SNMPCONFPATH");
        // init_snmp reads the modules that MIBS and MIBFILES name unless the library's MIB tree
        // is set already: a placeholder keeps the environment out, and the modules are read
        // from our own folders when a name first needs them. The tree's root is exported but
        // in no header; a library without it still serves every request.
        auto** mib = static_cast<struct tree**>(dlsym(handle, "Mib"));
        struct tree placeholder = {};
        if (mib) {
            *mib = &placeholder;
        }
        init_snmp("tormik");
        if (mib) {
            *mib = nullptr;
        }
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_ERRORS, 0);
        netsnmp_ds_set_int(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_MIB_WARNINGS, 0);
        // An index outside the range its module gives goes out as typed, as a number past the
        // known nodes does: the device answers for it.
        netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_CHECK_RANGE, 1);
        file = static_cast<const char**>(dlsym(handle, "File"));
        return true;
    }
};

// The loaded and initialised library, or null when it cannot be loaded.
const NetSnmpLibrary* Library() {
    static NetSnmpLibrary library;
    static const bool loaded = library.Load();
    return loaded ? &library : nullptr;
}

const tree* ChildNumbered(const tree* children, std::uint32_t id) {
    for (const tree* child = children; child; child = child->next_peer) {
        if (child->subid == id) {
            return child;
        }
    }
    return nullptr;
}

// Room for whatever a path of 128 steps resolves to (a name deep in the tree, then quoted
// indexes, each with its length), so that an OID too long is told from an unknown name.
constexpr std::size_t ResolvedRoom = 4 * AsnObjectIdentifier::MaxIds;

// The path through the modules read, by Net-SNMP's own parser: it reads the INDEX clause of a
// table for its quoted and enumerated indexes, refuses a name below a number that names no
// node, and takes numbers past the known nodes. Nothing when no module defines the path. The
// parser starts from a name, so a path from the root starts from the name of its first node.
std::optional<std::vector<oid>> Resolve(const NetSnmpLibrary& library, OidPath path) {
    if (const auto* first = std::get_if<std::uint32_t>(&path.steps.front())) {
        const tree* root = ChildNumbered(library.get_tree_head(), *first);
        if (!root || !root->label) {
            return std::nullopt;
        }
        path.steps.front() = std::string(root->label);
    }
    const std::string steps = path.StepsText();
    std::vector<oid> ids(ResolvedRoom);
    std::size_t length = ids.size();
    if (!library.get_module_node(steps.c_str(), path.module.empty() ? "ANY" : path.module.c_str(),
                                 ids.data(), &length)) {
        return std::nullopt;
    }
    ids.resize(length);
    return ids;
}

// The peer name is built from the parsed fields, so no caller text ever reaches
// the stack's address parser.
std::string PeerName(const IPAddressFields& address) {
    return "udp:" + std::to_string(address[0]) + "." + std::to_string(address[1]) + "." +
           std::to_string(address[2]) + "." + std::to_string(address[3]) + ":161";
}

struct PduFree {
    void operator()(netsnmp_pdu* pdu) const { Library()->snmp_free_pdu(pdu); }
};
using PduPtr = std::unique_ptr<netsnmp_pdu, PduFree>;

AsnOctetString Octets(const netsnmp_variable_list& variable) {
    if (!variable.val.string) {
        return {};
    }
    return AsnOctetString(variable.val.string, variable.val.string + variable.val_len);
}

std::optional<std::uint64_t> Unsigned64(const netsnmp_variable_list& variable) {
    if (!variable.val.counter64 || variable.val_len < sizeof(counter64)) {
        return std::nullopt;
    }
    return (static_cast<std::uint64_t>(variable.val.counter64->high & 0xFFFFFFFFu) << 32) |
           (variable.val.counter64->low & 0xFFFFFFFFu);
}

// Every type the parser hands back, the Opaque-wrapped numbers it unwraps included;
// NULL and the exceptions carry no content.
AsnAny::Content Content(const netsnmp_variable_list& variable) {
    switch (variable.type) {
    case ASN_INTEGER:
        if (variable.val.integer && variable.val_len >= sizeof(long)) {
            return static_cast<std::int32_t>(*variable.val.integer);
        }
        break;
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS:
    case ASN_UINTEGER:
        if (variable.val.integer && variable.val_len >= sizeof(long)) {
            return static_cast<std::uint32_t>(*variable.val.integer);
        }
        break;
    case ASN_COUNTER64:
    case ASN_OPAQUE_COUNTER64:
    case ASN_OPAQUE_U64:
        if (const auto number = Unsigned64(variable)) {
            return *number;
        }
        break;
    case ASN_OPAQUE_I64:
        // The parser keeps the two's complement halves of a signed number.
        if (const auto number = Unsigned64(variable)) {
            return static_cast<std::int64_t>(*number);
        }
        break;
    case ASN_OPAQUE_FLOAT:
        if (variable.val.floatVal && variable.val_len >= sizeof(float)) {
            return *variable.val.floatVal;
        }
        break;
    case ASN_OPAQUE_DOUBLE:
        if (variable.val.doubleVal && variable.val_len >= sizeof(double)) {
            return *variable.val.doubleVal;
        }
        break;
    case ASN_OCTET_STR:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
    case ASN_NSAP:
    case ASN_BIT_STR:
        return Octets(variable);
    case ASN_OBJECT_ID:
        if (variable.val.objid) {
            const std::size_t count = variable.val_len / sizeof(oid);
            AsnObjectIdentifier ids;
            ids.ids.assign(variable.val.objid, variable.val.objid + count);
            return ids;
        }
        break;
    default:
        break;
    }
    return {};
}

} // namespace

SnmpVarBind ConvertNetSnmpVariable(const variable_list& variable) {
    SnmpVarBind binding;
    if (variable.name) {
        binding.name.ids.assign(variable.name, variable.name + variable.name_length);
    }
    binding.value.asnType = variable.type;
    binding.value.content = Content(variable);
    return binding;
}

NetSnmpManagerApi& NetSnmpManagerApi::Instance() {
    static NetSnmpManagerApi api;
    return api;
}

SnmpManagerApi::Session NetSnmpManagerApi::Open(const std::string& address,
                                                const std::string& community,
                                                std::int32_t timeoutMs, std::int32_t retries) {
    const auto parsed = ParseIPAddress(address);
    if (!parsed) {
        return nullptr;
    }
    const NetSnmpLibrary* library = Library();
    if (!library) {
        return nullptr;
    }
    std::string peer = PeerName(*parsed);
    std::string secret = community;
    netsnmp_session settings;
    library->snmp_sess_init(&settings);
    settings.version = SNMP_VERSION_2c;
    settings.peername = peer.data();
    settings.community = reinterpret_cast<u_char*>(secret.data());
    settings.community_len = secret.size();
    settings.timeout = static_cast<long>(timeoutMs) * 1000;
    settings.retries = retries;
    // The library copies what it keeps, so the texts may go when this returns.
    return library->snmp_sess_open(&settings);
}

bool NetSnmpManagerApi::StrToOid(const std::string& text, AsnObjectIdentifier& oid,
                                 OidRefusal& refusal) {
    refusal = OidRefusal::None;
    if (auto numbers = ParseOidText(text)) {
        oid = std::move(*numbers);
        return true;
    }
    const auto path = ParseOidPath(text);
    if (!path || !path->NeedsModules()) {
        refusal = OidRefusal::NotAnOid;
        return false;
    }
    const NetSnmpLibrary* library = Library();
    if (!library) {
        return false;
    }
    const bool firstRead = !m_modulesRead;
    if (firstRead) {
        ReadMibModules(ScanMibFolders());
    }
    auto ids = Resolve(*library, *path);
    if (!ids && !firstRead) {
        // A look at the folders, not a parse, unless a module arrived, went or changed.
        if (MibModuleFiles now = ScanMibFolders(); now != *m_modulesRead) {
            ReadMibModules(std::move(now));
            ids = Resolve(*library, *path);
        }
    }
    if (!ids) {
        refusal = OidRefusal::UnknownName;
        return false;
    }
    if (ids->size() < AsnObjectIdentifier::MinIds || ids->size() > AsnObjectIdentifier::MaxIds ||
        std::any_of(ids->begin(), ids->end(),
                    [](auto id) { return id > std::numeric_limits<std::uint32_t>::max(); })) {
        refusal = OidRefusal::NotAnOid;
        return false;
    }
    oid.ids.assign(ids->begin(), ids->end());
    return true;
}

std::vector<std::string> NetSnmpManagerApi::MibFolders() {
    if (!m_mibFolders) {
        m_mibFolders = DefaultMibFolders(UserHome());
    }
    return *m_mibFolders;
}

void NetSnmpManagerApi::SetMibFolders(std::vector<std::string> folders) {
    if (m_modulesRead) {
        Library()->shutdown_mib();
        m_modulesRead.reset();
    }
    m_mibFolders = std::move(folders);
}

MibModuleFiles NetSnmpManagerApi::ScanMibFolders() {
    // The parser keeps the last file it is handed of a module, so the first folder comes last.
    const std::vector<std::string> folders = MibFolders();
    return MibModuleFiles::Scan({folders.rbegin(), folders.rend()});
}

void NetSnmpManagerApi::ReadMibModules(MibModuleFiles files) {
    const NetSnmpLibrary& library = *Library();
    if (m_modulesRead) {
        library.shutdown_mib();
    }
    library.netsnmp_init_mib_internals();
    // add_mibfile leaves the parser's file name on our text; put back what was there, as the
    // library's own scan of a folder does.
    const char* parsing = library.file ? *library.file : nullptr;
    for (const std::string& path : files.Paths()) {
        // A file that is no module adds none.
        library.add_mibfile(path.c_str(), path.substr(path.rfind('/') + 1).c_str());
    }
    if (library.file) {
        *library.file = parsing;
    }
    // A module that does not parse leaves the others as they are.
    library.read_all_mibs();
    m_modulesRead = std::move(files);
}

bool NetSnmpManagerApi::AllocateVarBind(SnmpVarBindList& bindings) {
    try {
        bindings.list.emplace_back();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool NetSnmpManagerApi::Request(Session session, std::uint8_t requestType,
                                SnmpVarBindList& bindings, std::int32_t& errorStatus,
                                std::int32_t& errorIndex) {
    // A session exists only once the library is loaded.
    if (!session || requestType != SNMP_MSG_GET) {
        return false;
    }
    const NetSnmpLibrary* library = Library();
    PduPtr request(library->snmp_pdu_create(SNMP_MSG_GET));
    if (!request) {
        return false;
    }
    std::vector<oid> name;
    for (const SnmpVarBind& binding : bindings.list) {
        name.assign(binding.name.ids.begin(), binding.name.ids.end());
        // A GetRequest carries NULL values whatever the caller's bindings hold.
        if (!library->snmp_add_null_var(request.get(), name.data(), name.size())) {
            return false;
        }
    }
    netsnmp_pdu* raw = nullptr;
    // The library takes the request over, whether it is sent or not.
    const int status = library->snmp_sess_synch_response(session, request.release(), &raw);
    const PduPtr response(raw);
    if (status != STAT_SUCCESS || !response) {
        return false;
    }
    SnmpVarBindList answer;
    for (const netsnmp_variable_list* v = response->variables; v; v = v->next_variable) {
        answer.list.push_back(ConvertNetSnmpVariable(*v));
    }
    errorStatus = static_cast<std::int32_t>(response->errstat);
    errorIndex = static_cast<std::int32_t>(response->errindex);
    bindings = std::move(answer);
    return true;
}

void NetSnmpManagerApi::FreeVarBindList(SnmpVarBindList& bindings) noexcept {
    bindings.list.clear();
    bindings.list.shrink_to_fit();
}

bool NetSnmpManagerApi::Close(Session session) noexcept {
    // A session exists only once the library is loaded.
    return session && Library()->snmp_sess_close(session) != 0;
}

std::string NetSnmpManagerApi::MissingLibrary() const {
    return Library() ? std::string() : std::string(TORMIK_NETSNMP_SONAME);
}
