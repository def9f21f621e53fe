// Replaced by the generated streams once the packer lands.
