#include "NetSnmpManagerApi.h"

#include "NetSnmpConversion.h"
#include "ParseIPAddress.h"
#include "ParseOidPath.h"
#include "ParseOidText.h"

#include <net-snmp/net-snmp-config.h>

#include <net-snmp/net-snmp-includes.h>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace {

// The library functions used here. Net-SNMP (and the OpenSSL it brings along) is loaded on the
// first request, so starting the program pays for neither.
#define TORMIK_NETSNMP_FUNCTIONS(X)                                                                \
    X(add_mibdir)                                                                                  \
    X(find_tree_node)                                                                              \
    X(get_tree_head)                                                                               \
    X(init_snmp)                                                                                   \
    X(netsnmp_ds_set_boolean)                                                                      \
    X(netsnmp_ds_set_int)                                                                          \
    X(netsnmp_init_mib_internals)                                                                  \
    X(netsnmp_register_loghandler)                                                                 \
    X(netsnmp_set_mib_directory)                                                                   \
    X(read_all_mibs)                                                                               \
    X(shutdown_mib)                                                                                \
    X(snmp_add_null_var)                                                                           \
    X(snmp_free_pdu)                                                                               \
    X(snmp_pdu_create)                                                                             \
    X(snmp_sess_close)                                                                             \
    X(snmp_sess_init)                                                                              \
    X(snmp_sess_open)                                                                              \
    X(snmp_sess_synch_response)                                                                    \
    X(which_module)

struct NetSnmpLibrary {
// The X-macro's argument is a function's name, used as a name: parentheses would not compile.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define TORMIK_DECLARE(name) decltype(&::name) name = nullptr;
    TORMIK_NETSNMP_FUNCTIONS(TORMIK_DECLARE)
#undef TORMIK_DECLARE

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
        return true;
    }
};

// The loaded and initialised library, or null when it cannot be loaded.
const NetSnmpLibrary* Library() {
    static NetSnmpLibrary library;
    static const bool loaded = library.Load();
    return loaded ? &library : nullptr;
}

// Net-SNMP's folders as Debian lays them out, which its snmp-mibs-downloader fills, then the
// user's own: of two files of one module the later is read. The home folder is the account's,
// as no environment variable is read.
std::vector<std::string> DefaultMibFolders() {
    std::vector<std::string> folders{"/usr/share/snmp/mibs", "/usr/share/snmp/mibs/iana",
                                     "/usr/share/snmp/mibs/ietf"};
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        folders.push_back(std::string(found->pw_dir) + "/.snmp/mibs");
    }
    return folders;
}

const tree* ChildNamed(const tree* children, std::string_view label) {
    for (const tree* child = children; child; child = child->next_peer) {
        if (child->label && label == child->label) {
            return child;
        }
    }
    return nullptr;
}

const tree* ChildNumbered(const tree* children, std::uint32_t id) {
    for (const tree* child = children; child; child = child->next_peer) {
        if (child->subid == id) {
            return child;
        }
    }
    return nullptr;
}

bool Append(AsnObjectIdentifier& oid, u_long id) {
    if (oid.ids.size() == AsnObjectIdentifier::MaxIds ||
        id > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    oid.ids.push_back(static_cast<std::uint32_t>(id));
    return true;
}

// The sub-identifiers from the root down to the node.
std::optional<AsnObjectIdentifier> PathFromRoot(const tree* node) {
    AsnObjectIdentifier oid;
    for (; node; node = node->parent) {
        if (!Append(oid, node->subid)) {
            return std::nullopt;
        }
    }
    std::reverse(oid.ids.begin(), oid.ids.end());
    return oid;
}

// The path through the loaded modules: its first name in its module, or in any when it names
// none, its numbers from the root when it starts with one, and each further name a child of
// the node before it. A number may lead past the known nodes; a name may not.
std::optional<AsnObjectIdentifier> Resolve(const NetSnmpLibrary& library, const OidPath& path) {
    AsnObjectIdentifier oid;
    const tree* children = library.get_tree_head();
    auto step = path.steps.begin();
    if (const auto* label = std::get_if<std::string>(&*step)) {
        const int module = path.module.empty() ? -1 : library.which_module(path.module.c_str());
        if (!path.module.empty() && module < 0) {
            return std::nullopt;
        }
        const tree* first = library.find_tree_node(label->c_str(), module);
        auto start = first ? PathFromRoot(first) : std::nullopt;
        if (!start) {
            return std::nullopt;
        }
        oid = std::move(*start);
        children = first->child_list;
        ++step;
    }
    for (; step != path.steps.end(); ++step) {
        const tree* node = nullptr;
        if (const auto* label = std::get_if<std::string>(&*step)) {
            node = ChildNamed(children, *label);
            if (!node || !Append(oid, node->subid)) {
                return std::nullopt;
            }
        } else {
            const std::uint32_t id = std::get<std::uint32_t>(*step);
            node = ChildNumbered(children, id);
            if (!Append(oid, id)) {
                return std::nullopt;
            }
        }
        children = node ? node->child_list : nullptr;
    }
    if (oid.ids.size() < AsnObjectIdentifier::MinIds) {
        return std::nullopt;
    }
    return oid;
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

bool NetSnmpManagerApi::StrToOid(const std::string& text, AsnObjectIdentifier& oid) {
    auto parsed = ParseOidText(text);
    if (!parsed) {
        const auto path = ParseOidPath(text);
        if (!path || !path->Named() || !LoadMibModules()) {
            return false;
        }
        parsed = Resolve(*Library(), *path);
        if (!parsed) {
            return false;
        }
    }
    oid = std::move(*parsed);
    return true;
}

void NetSnmpManagerApi::SetMibFolders(std::vector<std::string> folders) {
    if (m_mibModulesLoaded) {
        Library()->shutdown_mib();
        m_mibModulesLoaded = false;
    }
    m_mibFolders = std::move(folders);
}

bool NetSnmpManagerApi::LoadMibModules() {
    const NetSnmpLibrary* library = Library();
    if (!library) {
        return false;
    }
    if (!m_mibModulesLoaded) {
        if (!m_mibFolders) {
            m_mibFolders = DefaultMibFolders();
        }
        library->netsnmp_init_mib_internals();
        for (const std::string& folder : *m_mibFolders) {
            // A folder that does not exist or holds no module adds none.
            library->add_mibdir(folder.c_str());
        }
        // A module that does not parse leaves the others as they are.
        library->read_all_mibs();
        m_mibModulesLoaded = true;
    }
    return true;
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
