import type { ImportMapping } from './importRows';

/** The mapping steps of the import wizard: one target field per step, in order. */
export interface MappingState {
  fields: readonly string[];
  /** Field → column, for the fields already decided (null: skipped). */
  mapping: ImportMapping;
  /** Index of the field being asked; equals fields.length when all are decided. */
  step: number;
}

export type MappingAction = { type: 'add'; column: string } | { type: 'skip' } | { type: 'back' } | { type: 'reset'; fields?: readonly string[] };

export const startMapping = (fields: readonly string[]): MappingState => ({ fields, mapping: {}, step: 0 });

export function mappingReducer(state: MappingState, action: MappingAction): MappingState {
  const field = state.fields[state.step];
  switch (action.type) {
    case 'add': {
      const used = Object.values(state.mapping).includes(action.column);
      if (field === undefined || used) return state;
      return { ...state, mapping: { ...state.mapping, [field]: action.column }, step: state.step + 1 };
    }
    case 'skip':
      return field === undefined ? state : { ...state, mapping: { ...state.mapping, [field]: null }, step: state.step + 1 };
    case 'back': {
      if (state.step === 0) return state;
      const previous = state.fields[state.step - 1];
      const { [previous]: _freed, ...mapping } = state.mapping;
      return { ...state, mapping, step: state.step - 1 };
    }
    case 'reset':
      return startMapping(action.fields ?? state.fields);
  }
}

export const mappingDone = (state: MappingState) => state.step >= state.fields.length;
