import type { Module, ModuleConnection } from '../types/accessTypes';

export type ModuleMap = Record<string, Module>;
export type ConnectionMap = Record<string, ModuleConnection>;

/** Modules by slug (carrying the slug as their code), by code when the slug is empty, and by id. */
export function buildModuleMap(modules: Module[]): ModuleMap {
  const map: ModuleMap = {};
  for (const module of modules) {
    if (module.slug) map[module.slug] = { ...module, code: module.slug };
    else if (module.code) map[module.code] = module;
    map[String(module.id)] = module;
  }
  return map;
}

export function buildConnectionMap(connections: ModuleConnection[]): ConnectionMap {
  return Object.fromEntries(connections.map((connection) => [String(connection.integration), connection]));
}

export function getIntegration(modules: ModuleMap, key: string | number): Module | undefined {
  return modules[String(key)];
}

export function getConnection(modules: ModuleMap, connections: ConnectionMap, key: string | number): ModuleConnection | undefined {
  const module = getIntegration(modules, key);
  return module ? connections[String(module.id)] : undefined;
}

export function isConnected(modules: ModuleMap, connections: ConnectionMap, key: string | number): boolean {
  return getConnection(modules, connections, key)?.connected === true;
}
