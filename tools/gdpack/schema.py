"""Reads a compiled FileDescriptorSet (protoc --descriptor_set_out) into plain message and enum tables.

Only what the encoder needs is kept: for every message its fields (name, number, label, type, the full name of a
message or enum type, the declared default); for every enum its values, by name with the enum's prefix stripped and
by number. The descriptor messages are read with the small wire reader below, by their public field numbers.
"""

import struct

# Field types of FieldDescriptorProto.Type.
DOUBLE, FLOAT, INT64, UINT64, INT32, FIXED64, FIXED32, BOOL, STRING, GROUP, MESSAGE, BYTES, UINT32, ENUM, \
    SFIXED32, SFIXED64, SINT32, SINT64 = range(1, 19)

# Labels of FieldDescriptorProto.Label.
OPTIONAL, REQUIRED, REPEATED = 1, 2, 3


class SchemaError(Exception):
    pass


def read_varint(data, pos):
    result = 0
    shift = 0
    while True:
        if pos >= len(data):
            raise SchemaError("varint runs past the end of the data")
        byte = data[pos]
        pos += 1
        result |= (byte & 0x7F) << shift
        if not byte & 0x80:
            return result, pos
        shift += 7
        if shift > 63:
            raise SchemaError("varint longer than ten bytes")


def iter_fields(data):
    """Yields (number, wire type, value) of one message; value is an int for varints and fixed widths, bytes for
    length-delimited fields."""
    pos = 0
    while pos < len(data):
        key, pos = read_varint(data, pos)
        number, wire = key >> 3, key & 7
        if wire == 0:
            value, pos = read_varint(data, pos)
        elif wire == 1:
            if pos + 8 > len(data):
                raise SchemaError("fixed64 runs past the end of the data")
            value = struct.unpack_from("<Q", data, pos)[0]
            pos += 8
        elif wire == 2:
            length, pos = read_varint(data, pos)
            if pos + length > len(data):
                raise SchemaError("length-delimited field runs past the end of the data")
            value = bytes(data[pos:pos + length])
            pos += length
        elif wire == 5:
            if pos + 4 > len(data):
                raise SchemaError("fixed32 runs past the end of the data")
            value = struct.unpack_from("<I", data, pos)[0]
            pos += 4
        else:
            raise SchemaError(f"unsupported wire type {wire}")
        yield number, wire, value


class Field:
    __slots__ = ("name", "number", "label", "type", "type_name", "default", "packed")

    def __init__(self):
        self.name = ""
        self.number = 0
        self.label = OPTIONAL
        self.type = 0
        self.type_name = ""
        self.default = None
        self.packed = False


class Message:
    def __init__(self, full_name):
        self.full_name = full_name
        self.fields = []
        self.by_name = {}


class Enum:
    def __init__(self, full_name):
        self.full_name = full_name
        self.short_name = full_name.rsplit(".", 1)[-1]
        self.by_name = {}
        self.by_number = {}

    def add(self, name, number):
        prefix = self.short_name + "_"
        short = name[len(prefix):] if name.startswith(prefix) else name
        self.by_name[short] = number
        self.by_name[name] = number
        self.by_number.setdefault(number, short)


class Schema:
    def __init__(self):
        self.messages = {}
        self.enums = {}

    def message(self, name):
        full = name if name.startswith(".") else "." + name
        if full not in self.messages:
            raise SchemaError(f"no message {name} in the schema")
        return self.messages[full]

    def enum(self, name):
        full = name if name.startswith(".") else "." + name
        if full not in self.enums:
            raise SchemaError(f"no enum {name} in the schema")
        return self.enums[full]


def _read_field(data):
    field = Field()
    for number, _, value in iter_fields(data):
        if number == 1:
            field.name = value.decode()
        elif number == 3:
            field.number = value
        elif number == 4:
            field.label = value
        elif number == 5:
            field.type = value
        elif number == 6:
            field.type_name = value.decode()
        elif number == 7:
            field.default = value.decode()
        elif number == 8:
            for option, _, flag in iter_fields(value):
                if option == 2:
                    field.packed = bool(flag)
    return field


def _read_enum(schema, data, scope):
    values = []
    name = ""
    for number, _, value in iter_fields(data):
        if number == 1:
            name = value.decode()
        elif number == 2:
            value_name, value_number = "", 0
            for sub, _, item in iter_fields(value):
                if sub == 1:
                    value_name = item.decode()
                elif sub == 2:
                    # int32 on the wire: a negative number arrives as a ten-byte varint.
                    value_number = item - (1 << 64) if item >= 1 << 63 else item
            values.append((value_name, value_number))
    enum = Enum(f"{scope}.{name}")
    for value_name, value_number in values:
        enum.add(value_name, value_number)
    schema.enums[enum.full_name] = enum


def _collect(data, numbers):
    """The values of the given field numbers of one message, each as a list in wire order."""
    found = {number: [] for number in numbers}
    for number, _, value in iter_fields(data):
        if number in found:
            found[number].append(value)
    return found


def _read_message(schema, data, scope):
    parts = _collect(data, (1, 2, 3, 4))
    name = parts[1][-1].decode() if parts[1] else ""
    fields, nested, enums = parts[2], parts[3], parts[4]
    message = Message(f"{scope}.{name}")
    for raw in fields:
        field = _read_field(raw)
        message.fields.append(field)
        message.by_name[field.name] = field
    message.fields.sort(key=lambda f: f.number)
    schema.messages[message.full_name] = message
    for raw in nested:
        _read_message(schema, raw, message.full_name)
    for raw in enums:
        _read_enum(schema, raw, message.full_name)


def load(data):
    """Builds a Schema from the bytes of a FileDescriptorSet."""
    schema = Schema()
    for file_bytes in _collect(data, (1,))[1]:
        parts = _collect(file_bytes, (2, 4, 5))
        scope = "." + parts[2][-1].decode() if parts[2] else ""
        for raw in parts[5]:
            _read_enum(schema, raw, scope)
        for raw in parts[4]:
            _read_message(schema, raw, scope)
    return schema


def load_file(path):
    with open(path, "rb") as handle:
        return load(handle.read())
